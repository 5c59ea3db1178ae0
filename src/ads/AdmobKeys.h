#pragma once

#include <string>

namespace engine {
class TypeRegistry;
}

namespace Scripts::AD::Admob {

// One AdMob ad-unit id per format. An empty id switches its format off.
struct AdmobKeys {
  std::string BannerAdId;
  std::string InterstitialAdId;
  std::string RewardedAdId;
  std::string NativeAdId;
  std::string AppOpenAdId;

  // AdMob's published test ad units, which always fill and never count as real impressions.
  static const AdmobKeys TestKeys;

  static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace Scripts::AD::Admob
