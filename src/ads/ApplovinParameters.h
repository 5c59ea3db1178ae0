#pragma once

#include <string>

#include "engine/content/DataAsset.h"

namespace engine {
class TypeRegistry;
}

namespace Assets::Scripts::AD::Applovin {

// Identifiers for a further ad network. The general settings hold them; no adapter reads them yet.
class ApplovinParameters : public engine::DataAsset {
 public:
  const std::string& SdkKey() const { return _sdkKey; }
  const std::string& BannerAdUnitId() const { return _bannerAdUnitId; }
  const std::string& InterstitialAdUnitId() const { return _interstitialAdUnitId; }
  const std::string& RewardedAdUnitId() const { return _rewardedAdUnitId; }
  const std::string& AppOpenAdUnitId() const { return _appOpenAdUnitId; }

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  std::string _sdkKey;
  std::string _bannerAdUnitId;
  std::string _interstitialAdUnitId;
  std::string _rewardedAdUnitId;
  std::string _appOpenAdUnitId;
};

}  // namespace Assets::Scripts::AD::Applovin
