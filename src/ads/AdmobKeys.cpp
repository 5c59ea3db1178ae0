/*
 * Holds the fixed test set of ad-unit ids and ties the members of the id record to the names that
 * content uses for them.
 */
#include "ads/AdmobKeys.h"

#include "engine/content/TypeRegistry.h"

namespace Scripts::AD::Admob {

// Designated initializers must keep the order in which the struct declares its members. An id left
// out here would be empty, which switches its format off.
const AdmobKeys AdmobKeys::TestKeys{
    .BannerAdId = "ca-app-pub-3940256099942544/6300978111",
    .InterstitialAdId = "ca-app-pub-3940256099942544/1033173712",
    .RewardedAdId = "ca-app-pub-3940256099942544/5224354917",
    .NativeAdId = "ca-app-pub-3940256099942544/2247696110",
    .AppOpenAdId = "ca-app-pub-3940256099942544/9257395921",
};

void AdmobKeys::RegisterType(engine::TypeRegistry& registry) {
  // Each name is paired with a member pointer, so renaming a member in C++ does not change the
  // name content uses.
  registry.RegisterRecord<AdmobKeys>("AdmobKeys")
      .Field("BannerAdId", &AdmobKeys::BannerAdId)
      .Field("InterstitialAdId", &AdmobKeys::InterstitialAdId)
      .Field("RewardedAdId", &AdmobKeys::RewardedAdId)
      .Field("NativeAdId", &AdmobKeys::NativeAdId)
      .Field("AppOpenAdId", &AdmobKeys::AppOpenAdId);
}

}  // namespace Scripts::AD::Admob
