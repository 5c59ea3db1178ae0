#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
class Label;
class Scene;
}  // namespace engine

namespace platform {

struct AdSdks;

namespace localization {
class Localization;
}

// The SDKs' own views, drawn above the application as real ad SDKs draw theirs: the presented full-screen
// ad with its network, format, countdown and close button, the banner strips, and the consent form, in the
// application's language (its tables' texts; the keys themselves where it has none). Each
// frame it mirrors the engine's AdSdks service (none: nothing to show); a full-screen view that is up
// catches every touch and holds the keys and the pointer, so the app gets none. Each view is on the UI
// layer with a box collider over its rectangle, so the application's touch blocking (native ads) sees it
// cover whatever lies under it.
class AdSdkOverlay : public engine::Component {
 public:
  // Above the ads facade's touch blocker (100).
  static constexpr int kSortingOrder = 200;
  static constexpr int kCoverLayer = 5;

  // A root canvas of its own in `scene`, carrying the overlay.
  static std::shared_ptr<engine::GameObject> Spawn(engine::Scene& scene);

  void Update() override;
  void OnDestroy() override;

 private:
  // Builds the views under `root`, hidden, for `sdks` (may be null).
  void Build(engine::GameObject& root, AdSdks* sdks);
  void ShowFullScreenAd();
  void ShowBanners();
  // The views' colliders follow their rectangles, which follow the screen.
  void FitCovers();
  std::string Text(std::string_view key) const;
  std::string CountdownText(double secondsLeft, bool rewarded) const;
  std::string BannerText(std::string_view network) const;

  AdSdks* _sdks = nullptr;                              // a service of the engine, which outlives the scene
  localization::Localization* _localization = nullptr;  // likewise; none in content without tables
  struct FixedText {
    engine::Label* label;
    std::string_view key;
  };
  std::vector<FixedText> _fixedTexts;
  // Children of the overlay's own object, so they live exactly as long as it does.
  engine::GameObject* _fullScreenAd = nullptr;
  engine::Image* _adCreative = nullptr;
  engine::Label* _adTitle = nullptr;
  engine::Label* _adCountdown = nullptr;
  engine::GameObject* _closeButton = nullptr;
  engine::GameObject* _admobBanner = nullptr;
  engine::Label* _admobBannerText = nullptr;
  engine::GameObject* _tesselBanner = nullptr;
  engine::Label* _tesselBannerText = nullptr;
  engine::GameObject* _consentForm = nullptr;
};

}  // namespace platform
