#pragma once

#include <memory>

#include "ads/IRewardAd.h"
#include "ads/tessel/PlacementAdapter.h"

namespace Scripts::AD::TesselAds {

// The TesselAds rewarded adapter; a failed show reports NotReady.
class RewardAd : public PlacementAdapter<Assets::Scripts::AD::AdsInterfaces::IRewardAd> {
 public:
  static constexpr const char* PlacementId = "Rewarded_Android";

  explicit RewardAd(std::shared_ptr<platform::tessel::TesselSdk> sdk);
};

}  // namespace Scripts::AD::TesselAds
