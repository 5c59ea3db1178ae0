/*
 * Builds three adapters around one shared SDK object and starts their loads from the
 * initialisation answer. StartLoadingAds registers this object as listener; success requests the
 * three loads, while failure is logged and requests none.
 */
#include "ads/tessel/TesselAdsController.h"

#include <utility>

#include "engine/diagnostics/Log.h"
#include "platform/tessel/TesselSdk.h"

namespace Scripts::AD::TesselAds {

// The adapters copy `sdk` before the last member moves it away, which relies on the declaration
// order in the class. `parameters` is kept by reference and must outlive the controller.
TesselAdsController::TesselAdsController(const Settings::TesselAdsParameters& parameters, bool isTest,
                                         std::shared_ptr<platform::tessel::TesselSdk> sdk)
    : Parameters(parameters),
      BannerAd(std::make_shared<TesselAds::BannerAd>(sdk)),
      InterAd(std::make_shared<TesselAds::InterAd>(sdk)),
      RewardAd(std::make_shared<TesselAds::RewardAd>(sdk)),
      _isTestAd(isTest),
      _sdk(std::move(sdk)) {}

void TesselAdsController::StartLoadingAds() { _sdk->Initialize(Parameters.GameId(), _isTestAd, weak_from_this()); }

void TesselAdsController::OnInitializationComplete() {
  // Requested here and not earlier, since the adapters' LoadAd does nothing until the SDK is
  // initialised.
  BannerAd->LoadAd();
  InterAd->LoadAd();
  RewardAd->LoadAd();
}

void TesselAdsController::OnInitializationFailed(platform::tessel::InitializationError error,
                                                 const std::string& message) {
  engine::Log::Info("Tessel Ads Initialization Failed: {0} - {1}", platform::tessel::ToString(error), message);
}

}  // namespace Scripts::AD::TesselAds
