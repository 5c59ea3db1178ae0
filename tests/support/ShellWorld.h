#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ads/AdsController.h"
#include "ads/admob/AdmobController.h"
#include "ads/admob/AppOpenAdController.h"
#include "ads/admob/InterAd.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "platform/AdSdks.h"
#include "shell/PageOpener.h"
#include "support/UiTestWorld.h"

// The real scene with the UI in its frame, and optionally the ad SDK stand-ins, filling at once, with their
// overlay, so that a test can see whether an interstitial was asked for: a show stops the game clock. The
// SDKs keep the engine's virtual time, as in a headless run.
class ShellWorld : public UiTestWorld {
 public:
  static constexpr double kTransition = 0.3;
  static constexpr double kSettle = kTransition + kFrameSeconds;

  // `setup` asks the host for more (the data folder, the packaged assets).
  explicit ShellWorld(bool withAds = false, const HostSetup& setup = {})
      : UiTestWorld(ADDON_SOURCE_CONTENT_DIR, 1080, 1920, Fonts::Approximate,
                    [withAds, &setup](ProgramHost::Options& host) {
                      if (withAds) host.adNetworks = ADDON_TEST_FIXTURES_DIR "/ads/facade/ad_networks.json";
                      if (setup) setup(host);
                    }) {
    LoadScene();
    StepFor(kSettle);
  }

  PageOpener& opener() { return *Get<PageOpener>("Canvas/Pages"); }
  // The page objects under the opener, oldest first.
  std::vector<std::string> PageNames() {
    std::vector<std::string> names;
    for (const auto& page : Find("Canvas/Pages").children()) names.push_back(page->name());
    return names;
  }
  // The newest page, the one sliding in or standing.
  engine::GameObject& CurrentPage() { return *Find("Canvas/Pages").children().back(); }

  // Opens `page` directly and lets its transition end.
  void GoTo(Page page) {
    opener().Open(page);
    StepFor(kSettle);
  }
  // An object of the current page, by its path below the page; a missing one fails the test.
  engine::GameObject& OnCurrentPage(const std::string& pathBelowPage) {
    engine::GameObject* found = CurrentPage().Find(pathBelowPage);
    if (found == nullptr) throw std::runtime_error("The current page has no object '" + pathBelowPage + "'");
    return *found;
  }
  // Taps the middle of an object of the current page.
  void TapOn(const std::string& pathBelowPage) {
    const auto rect = OnCurrentPage(pathBelowPage).GetComponent<engine::RectTransform>()->worldRect();
    Tap(rect.x + rect.width / 2, rect.y + rect.height / 2);
  }
  void PressBack() { PressKey(engine::KeyCode::Escape); }

  // Steps frames until the stand-in network has delivered an ad.
  bool WaitForInterstitial() {
    return StepUntil([] { return Admob() != nullptr && Admob()->InterAd()->IsLoaded(); });
  }
  bool WaitForAppOpenAd() {
    return StepUntil([] { return Admob() != nullptr && Admob()->AppOpenAd()->IsLoaded(); });
  }
  bool AdIsShowing() { return engine().clock().timeScale() == 0; }
  // A banner of either network is on screen.
  bool BannerVisible() {
    for (const auto& banner : host().adSdks()->admob->Banners())
      if (banner.loaded && banner.visible) return true;
    const auto tesselBanner = host().adSdks()->tessel->Banner();
    return tesselBanner && tesselBanner->visible;
  }

 private:
  static Scripts::AD::Admob::AdmobController* Admob() {
    auto* ads = Scripts::AD::AdsController::Instance();
    return ads != nullptr ? ads->AdmobController() : nullptr;
  }
};
