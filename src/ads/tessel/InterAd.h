#pragma once

#include <memory>

#include "ads/IInterAd.h"
#include "ads/tessel/PlacementAdapter.h"

namespace Scripts::AD::TesselAds {

// The TesselAds interstitial adapter; a failed show reports Error.
class InterAd : public PlacementAdapter<Assets::Scripts::AD::AdsInterfaces::IInterAd> {
 public:
  static constexpr const char* PlacementId = "Interstitial_Android";

  explicit InterAd(std::shared_ptr<platform::tessel::TesselSdk> sdk);
};

}  // namespace Scripts::AD::TesselAds
