#pragma once

#include <memory>
#include <string>

#include "ads/AdsResult.h"
#include "platform/tessel/TesselListeners.h"

namespace platform::tessel {
class TesselSdk;
}

namespace Scripts::AD::TesselAds {

// What tells a TesselAds full-screen format apart: its placement, its log words and how a failed show ends.
struct PlacementAdTexts {
  const char* placementId;
  const char* loadFailureLog;  // followed by the SDK's message
  const char* showFailureLog;  // {0} the SDK's error kind, {1} its message
  AdsResult showFailureResult;
};

// A TesselAds interstitial or rewarded placement: loads when asked (never retrying by itself), shows the
// loaded ad and reports the show's end once, then loads the next ad. Lives in a shared_ptr, since the SDK
// holds its listeners weakly.
class PlacementAd : public platform::tessel::ILoadListener,
                    public platform::tessel::IShowListener,
                    public std::enable_shared_from_this<PlacementAd> {
 public:
  PlacementAd(std::shared_ptr<platform::tessel::TesselSdk> sdk, const PlacementAdTexts& texts);

  void LoadAd();
  void ShowAd(AdsResultCallback callback);
  bool IsLoaded() const { return _isLoaded; }
  void OnAdResult(AdsResult result);

  void OnAdLoaded(const std::string& placementId) override;
  void OnAdFailedToLoad(const std::string& placementId, platform::tessel::LoadError error,
                        const std::string& message) override;
  void OnShowFailure(const std::string& placementId, platform::tessel::ShowError error,
                     const std::string& message) override;
  void OnShowStart(const std::string& placementId) override;
  void OnShowClick(const std::string& placementId) override;
  void OnShowComplete(const std::string& placementId, platform::tessel::CompletionState state) override;

 private:
  std::shared_ptr<platform::tessel::TesselSdk> _sdk;
  const PlacementAdTexts& _texts;
  AdsResultCallback _callback;
  bool _isLoaded = false;
};

}  // namespace Scripts::AD::TesselAds
