/*
 * Ties the private strings of the asset to named content fields; the class has no setters, so this
 * registration is their way in.
 */
#include "ads/ApplovinParameters.h"

#include "engine/content/TypeRegistry.h"

namespace Assets::Scripts::AD::Applovin {

void ApplovinParameters::RegisterType(engine::TypeRegistry& registry) {
  // The quoted names stand apart from the member names, so a member can be renamed without
  // changing its field.
  registry.RegisterAsset<ApplovinParameters>("ApplovinParameters")
      .Field("SdkKey", &ApplovinParameters::_sdkKey)
      .Field("BannerAdUnitId", &ApplovinParameters::_bannerAdUnitId)
      .Field("InterstitialAdUnitId", &ApplovinParameters::_interstitialAdUnitId)
      .Field("RewardedAdUnitId", &ApplovinParameters::_rewardedAdUnitId)
      .Field("AppOpenAdUnitId", &ApplovinParameters::_appOpenAdUnitId);
}

}  // namespace Assets::Scripts::AD::Applovin
