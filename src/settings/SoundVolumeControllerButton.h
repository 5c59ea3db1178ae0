#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/AudioListener.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace engine {
class Preferences;
class TypeRegistry;
}  // namespace engine

// The sound switch on its button: on or off, kept across runs under "VolumeValue" (1 on, 0 off). Sound is
// switched by enabling or disabling the audio listener, not by a volume, and the icon shows which it is.
class SoundVolumeControllerButton : public engine::Component {
 public:
  static constexpr std::string_view VolumeValue = "VolumeValue";

  // The stored state: on when nothing is stored, off for any value but 1.
  static bool IsOnInPreferences(const engine::Preferences& preferences);

  void InjectDependencies(engine::DiContainer& container) override;
  void Awake() override;

  void Toggle();
  void SetVolume();
  void VolumeOn();
  void VolumeOff();
  void SavePlayerPref();

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  std::shared_ptr<engine::Sprite> _soundOnIcon;
  std::shared_ptr<engine::Sprite> _soundOffIcon;
  engine::Ref<engine::Image> _iconImage;
  engine::Ref<engine::AudioListener> _audioListener;
  engine::Ref<engine::Button> _soundVolumeButton;
  bool _isOn = true;
};
