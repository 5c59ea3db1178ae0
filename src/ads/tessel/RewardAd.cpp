/*
 * Binds the shared placement adapter to the rewarded placement and its texts.
 */
#include "ads/tessel/RewardAd.h"

#include <utility>

namespace Scripts::AD::TesselAds {

namespace {

// Has to last as long as the adapter, since PlacementAd refers to it and keeps no copy.
constexpr PlacementAdTexts kRewardTexts{
    RewardAd::PlacementId,
    "TesselAds reward ad failed to load: ",
    "TesselAds reward ad failed to show {0} {1}",
    AdsResult::NotReady,
};

}  // namespace

RewardAd::RewardAd(std::shared_ptr<platform::tessel::TesselSdk> sdk) : PlacementAdapter(std::move(sdk), kRewardTexts) {}

}  // namespace Scripts::AD::TesselAds
