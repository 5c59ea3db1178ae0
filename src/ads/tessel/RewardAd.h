#pragma once

#include <memory>
#include <utility>

#include "ads/IRewardAd.h"
#include "ads/tessel/PlacementAd.h"

namespace Scripts::AD::TesselAds {

// The TesselAds rewarded adapter; a failed show reports NotReady.
class RewardAd : public Assets::Scripts::AD::AdsInterfaces::IRewardAd {
 public:
  static constexpr const char* PlacementId = "Rewarded_Android";

  explicit RewardAd(std::shared_ptr<platform::tessel::TesselSdk> sdk);

  void ShowAd(AdsResultCallback callback) override { _placement->ShowAd(std::move(callback)); }
  bool IsLoaded() const override { return _placement->IsLoaded(); }
  void LoadAd() override { _placement->LoadAd(); }
  void OnAdResult(AdsResult result) { _placement->OnAdResult(result); }

 private:
  std::shared_ptr<PlacementAd> _placement;
};

}  // namespace Scripts::AD::TesselAds
