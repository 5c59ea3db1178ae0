#pragma once

#include <memory>
#include <string>

#include "ads/TesselAdsParameters.h"
#include "ads/tessel/BannerAd.h"
#include "ads/tessel/InterAd.h"
#include "ads/tessel/RewardAd.h"
#include "platform/tessel/TesselListeners.h"

namespace Scripts::AD::TesselAds {

// Starts the TesselAds network and, once it is ready, the first load of each of its three adapters. One
// initialisation attempt per run; a failed one leaves the adapters unloaded for good. Lives in a shared_ptr
// (the SDK holds its listener weakly).
class TesselAdsController : public platform::tessel::IInitializationListener,
                            public std::enable_shared_from_this<TesselAdsController> {
 public:
  // Loads nothing yet.
  TesselAdsController(const Settings::TesselAdsParameters& parameters, bool isTest,
                      std::shared_ptr<platform::tessel::TesselSdk> sdk);

  // Once, after the adapters have joined the waterfalls.
  void StartLoadingAds();

  void OnInitializationComplete() override;
  void OnInitializationFailed(platform::tessel::InitializationError error, const std::string& message) override;

  const Settings::TesselAdsParameters& Parameters;
  const std::shared_ptr<TesselAds::BannerAd> BannerAd;
  const std::shared_ptr<TesselAds::InterAd> InterAd;
  const std::shared_ptr<TesselAds::RewardAd> RewardAd;

 private:
  bool _isTestAd;
  std::shared_ptr<platform::tessel::TesselSdk> _sdk;
};

}  // namespace Scripts::AD::TesselAds
