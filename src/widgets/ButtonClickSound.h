#pragma once

#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace engine {
class TypeRegistry;
}

// Plays the audio source on its object at every click that any button takes, on whichever page: one click
// sound for the whole interface, placed once in the scene.
class ButtonClickSound : public engine::Component {
 public:
  ButtonClickSound() = default;
  // A clone listens for itself once it awakes.
  ButtonClickSound(const ButtonClickSound& other) : Component(other) {}

  void Awake() override;
  void OnDestroy() override;

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  engine::Ref<engine::AudioSource> _clickSource;
  std::optional<engine::Event<engine::Button&>::Subscription> _subscription;
};
