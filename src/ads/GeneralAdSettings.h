#pragma once

#include <memory>

#include "ads/AdmobParameters.h"
#include "ads/ApplovinParameters.h"
#include "ads/TesselAdsParameters.h"
#include "engine/content/DataAsset.h"
#include "engine/time/TimeTypes.h"

namespace engine {
class TypeRegistry;
}

namespace Scripts::AD::Settings {

// The advertising settings asset the ads facade is given, with one parameters asset per network.
class GeneralAdSettings : public engine::DataAsset {
 public:
  // Test ad units for AdMob and test mode for TesselAds.
  bool IsTestAds() const { return _isTestAds; }
  // The time after a watched ad before the next full-screen ad may start.
  engine::Seconds AdCoolDown() const { return _adCoolDown; }
  // The unscaled time in the foreground after which a full-screen show that never reported ends as an error.
  engine::Seconds ShowTimeout() const { return _showTimeout; }
  // How long a rewarded ad closed before its reward waits for a late reward before it counts as an error.
  engine::Seconds RewardedCloseGraceTime() const { return _rewardedCloseGraceTime; }
  // The network assets are required; one left empty in the asset throws std::logic_error naming it.
  const Assets::Scripts::AD::Applovin::ApplovinParameters& ApplovinSettings() const;
  const AdmobParameters& AdmobSettings() const;
  const TesselAdsParameters& TesselAdsSettings() const;

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  bool _isTestAds = false;
  engine::Seconds _adCoolDown{5};
  engine::Seconds _showTimeout{60};
  engine::Seconds _rewardedCloseGraceTime{2};
  std::shared_ptr<Assets::Scripts::AD::Applovin::ApplovinParameters> _applovinSettings;
  std::shared_ptr<AdmobParameters> _admobSettings;
  std::shared_ptr<TesselAdsParameters> _tesselAdsSettings;
};

}  // namespace Scripts::AD::Settings
