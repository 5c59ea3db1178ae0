#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace engine {
class TypeRegistry;
}

namespace platform::admob {
class NativeAd;
}

namespace Scripts::AD::Admob {
class NativeAdController;
}

namespace Scripts::AD::Native {

class LoadedNative;
class NativeAdBoxColliderDisabler;

// The frame a template gives a native ad: hidden and waiting for an ad from its start, shown with the
// ad's texts and pictures once the native-ad controller hands it one. Labels and images left unset are
// skipped. A container that goes away takes the ad it shows with it.
class NativeComponentsContainer : public engine::Component {
 public:
  using Texture = std::shared_ptr<engine::Texture>;

  // Gives each set asset's object its touch-blocking watcher.
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Shows the ad and registers the parts that show its assets.
  void SetFill(platform::admob::NativeAd& nativeAd);
  // The ad now on show, released when the next one arrives or the container goes away.
  void KeepShown(std::shared_ptr<LoadedNative> shown);

  engine::GameObject* SetAdvertiserText(const std::optional<std::string>& text) {
    return SetText(_advertiserText, text);
  }
  engine::GameObject* SetBodyText(const std::optional<std::string>& text) { return SetText(_bodyText, text); }
  engine::GameObject* SetHeadlineText(const std::optional<std::string>& text) { return SetText(_headlineText, text); }
  engine::GameObject* SetButtonText(const std::optional<std::string>& text) { return SetText(_buttonText, text); }
  engine::GameObject* SetIconTexture(const Texture& texture) { return SetTexture(_iconTexture, texture); }
  // Shows the first picture only; no list, or an empty one, hides the image.
  std::optional<std::vector<engine::GameObject*>> SetImageTexture(const std::optional<std::vector<Texture>>& textures);

  // The object now showing the asset, or null: an unset label or image, or a missing asset, which hides it.
  static engine::GameObject* SetText(const engine::Ref<engine::Label>& label, const std::optional<std::string>& text);
  static engine::GameObject* SetTexture(const engine::Ref<engine::Image>& image, const Texture& texture);
  static std::shared_ptr<NativeAdBoxColliderDisabler> CreateDisabler(engine::GameObject& toCreateDisabler);

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  std::vector<std::shared_ptr<NativeAdBoxColliderDisabler>> _disablers;
  engine::Ref<engine::Label> _advertiserText;
  engine::Ref<engine::Label> _bodyText;
  engine::Ref<engine::Label> _headlineText;
  engine::Ref<engine::Label> _buttonText;
  engine::Ref<engine::GameObject> _button;
  engine::Ref<engine::Image> _iconTexture;
  engine::Ref<engine::Image> _imageTexture;
  // The controller it registered with; the facade may go first when the scene ends.
  std::weak_ptr<Admob::NativeAdController> _controller;
  std::shared_ptr<LoadedNative> _shown;
};

}  // namespace Scripts::AD::Native
