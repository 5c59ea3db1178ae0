#pragma once

#include <memory>
#include <utility>

#include "ads/tessel/PlacementAd.h"

namespace Scripts::AD::TesselAds {

// A full-screen TesselAds adapter of one contract (`Interface`), served by one placement's shared core.
template <class Interface>
class PlacementAdapter : public Interface {
 public:
  PlacementAdapter(std::shared_ptr<platform::tessel::TesselSdk> sdk, const PlacementAdTexts& texts)
      : _placement(std::make_shared<PlacementAd>(std::move(sdk), texts)) {}

  void ShowAd(AdsResultCallback callback) override { _placement->ShowAd(std::move(callback)); }
  bool IsLoaded() const override { return _placement->IsLoaded(); }
  void LoadAd() override { _placement->LoadAd(); }
  void OnAdResult(AdsResult result) { _placement->OnAdResult(result); }

 private:
  std::shared_ptr<PlacementAd> _placement;
};

}  // namespace Scripts::AD::TesselAds
