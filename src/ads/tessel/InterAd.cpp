/*
 * Binds the shared placement adapter to the interstitial placement and its texts.
 */
#include "ads/tessel/InterAd.h"

#include <utility>

namespace Scripts::AD::TesselAds {

namespace {

// Has to last as long as the adapter, since PlacementAd stores a reference to it and no copy.
constexpr PlacementAdTexts kInterTexts{
    InterAd::PlacementId,
    "TesselAds inter ad failed to load: ",
    "TesselAds inter ad failed to show {0} {1}",
    AdsResult::Error,
};

}  // namespace

InterAd::InterAd(std::shared_ptr<platform::tessel::TesselSdk> sdk) : PlacementAdapter(std::move(sdk), kInterTexts) {}

}  // namespace Scripts::AD::TesselAds
