#pragma once

#include <memory>

#include "ads/AdmobParameters.h"
#include "ads/ApplovinParameters.h"
#include "ads/TesselAdsParameters.h"
#include "engine/content/DataAsset.h"

namespace engine {
class TypeRegistry;
}

namespace Scripts::AD::Settings {

// The advertising settings asset the ads facade is given, with one parameters asset per network.
class GeneralAdSettings : public engine::DataAsset {
 public:
  // Test ad units for AdMob and test mode for TesselAds.
  bool IsTestAds() const { return _isTestAds; }
  // Seconds after a watched ad before the next full-screen ad may start.
  float AdCoolDown() const { return _adCoolDown; }
  // The network assets are required; one left empty in the asset throws std::logic_error naming it.
  const Assets::Scripts::AD::Applovin::ApplovinParameters& ApplovinSettings() const;
  const AdmobParameters& AdmobSettings() const;
  const TesselAdsParameters& TesselAdsSettings() const;

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  bool _isTestAds = false;
  float _adCoolDown = 5;
  std::shared_ptr<Assets::Scripts::AD::Applovin::ApplovinParameters> _applovinSettings;
  std::shared_ptr<AdmobParameters> _admobSettings;
  std::shared_ptr<TesselAdsParameters> _tesselAdsSettings;
};

}  // namespace Scripts::AD::Settings
