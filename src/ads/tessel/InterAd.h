#pragma once

#include <memory>
#include <utility>

#include "ads/IInterAd.h"
#include "ads/tessel/PlacementAd.h"

namespace Scripts::AD::TesselAds {

// The TesselAds interstitial adapter; a failed show reports Error.
class InterAd : public Assets::Scripts::AD::AdsInterfaces::IInterAd {
 public:
  static constexpr const char* PlacementId = "Interstitial_Android";

  explicit InterAd(std::shared_ptr<platform::tessel::TesselSdk> sdk);

  void ShowAd(AdsResultCallback callback) override { _placement->ShowAd(std::move(callback)); }
  bool IsLoaded() const override { return _placement->IsLoaded(); }
  void LoadAd() override { _placement->LoadAd(); }
  void OnAdResult(AdsResult result) { _placement->OnAdResult(result); }

 private:
  std::shared_ptr<PlacementAd> _placement;
};

}  // namespace Scripts::AD::TesselAds
