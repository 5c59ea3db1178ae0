/*
 * Checks when AdmobController asks the simulated SDK for ads, and with which ids. Loading begins
 * only once initialisation is done, uses either the live or the test ids but no mixture, and does
 * not repeat a request that is still outstanding. The tests read the SDK's request counts per id,
 * after Settle has let the pending answers come through. The base fixture supplies the world, the
 * SDK and the controller.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "ads/admob/AppOpenAdController.h"
#include "ads/admob/BannerAd.h"
#include "ads/admob/InterAd.h"
#include "ads/admob/RewardAd.h"
#include "support/AdmobTestWorld.h"

namespace admob_test {
namespace {

using namespace std::chrono_literals;

// The formats the controller starts loading; native ads are not built yet and request nothing.
std::vector<std::string> LoadingIds(const AdmobKeys& keys) {
  // The native id is absent because its pool may ask more than once; the test below checks it with
  // a lower bound instead of an exact count.
  return {keys.BannerAdId, keys.InterstitialAdId, keys.RewardedAdId, keys.AppOpenAdId};
}

// The parameter chooses the test ids when true and the live ids when false.
class AdmobControllerTest : public AdmobTestWorld, public ::testing::WithParamInterface<bool> {};

TEST_P(AdmobControllerTest, LoadsEveryFormatOnceFromTheChosenIdsAfterInitialisation) {
  const bool isTest = GetParam();
  StartInitialised(isTest);
  // Both sets are checked, the chosen one for requests and the other for none, so a single format
  // taking its id from the wrong set is noticed.
  const AdmobKeys& used = isTest ? AdmobKeys::TestKeys : LiveKeys();
  const AdmobKeys& unused = isTest ? LiveKeys() : AdmobKeys::TestKeys;

  for (const auto& id : LoadingIds(used)) EXPECT_EQ(sdk->LoadRequestCount(id), 1) << id;
  for (const auto& id : LoadingIds(unused)) EXPECT_EQ(sdk->LoadRequestCount(id), 0) << id;
  EXPECT_GE(sdk->LoadRequestCount(used.NativeAdId), 1) << "the native pool starts filling";
  EXPECT_EQ(sdk->LoadRequestCount(unused.NativeAdId), 0);
  // Compares addresses: the controller must hand out the very parameters it was given, not a copy.
  EXPECT_EQ(&controller->Parameters(), parameters.get());
  EXPECT_EQ(sdk->OffMainThreadRequestCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(LiveAndTestIds, AdmobControllerTest, ::testing::Bool(),
                         [](const auto& named) { return named.param ? "TestMode" : "LiveMode"; });

class AdmobControllerLifecycleTest : public AdmobTestWorld {};

TEST_F(AdmobControllerLifecycleTest, NothingLoadsBeforeTheSdkIsReady) {
  Start();
  // Asked too early, this must neither request anything nor be remembered. A stored request would
  // show up as a second one after Initialize, where the counts must be exactly 1.
  controller->LoadAd();
  Settle();
  EXPECT_FALSE(controller->IsInitialized());
  for (const auto& id : LoadingIds(LiveKeys())) EXPECT_EQ(sdk->LoadRequestCount(id), 0) << id;
  EXPECT_TRUE(sdk->Banners().empty()) << "no banner view before initialisation";

  controller->Initialize();
  Settle();
  EXPECT_TRUE(controller->IsInitialized());
  for (const auto& id : LoadingIds(LiveKeys())) EXPECT_EQ(sdk->LoadRequestCount(id), 1) << id;
  EXPECT_EQ(sdk->Banners().size(), 1u);
}

TEST_F(AdmobControllerLifecycleTest, LoadAdWhileARequestIsOutstandingRequestsNothingMore) {
  auto slow = InstantSettings();
  // A latency of 60 s keeps the first requests unanswered for the whole test, so the two extra
  // load calls, through the controller and directly on the ad, meet a load in progress.
  slow.defaultAdUnit.latency = 60'000ms;
  StartInitialised(false, slow);
  controller->LoadAd();
  controller->InterAd()->LoadAd();
  Settle();
  for (const auto& id : LoadingIds(LiveKeys())) EXPECT_EQ(sdk->LoadRequestCount(id), 1) << id;
}

TEST_F(AdmobControllerLifecycleTest, AnEmptyIdIsNeverRequestedAndNothingIsLogged) {
  // Built by hand in place of the fixture's usual start, because the parameters have to come from
  // an asset that has no interstitial id.
  sdk = platform::admob::AdmobSdk::Create(InstantSettings(), clock, world.engine());
  controller = std::make_shared<AdmobController>(Parameters("ads/AdmobParametersWithoutInterstitial"), false, *sdk);
  controller->Initialize();
  Settle();
  controller->InterAd()->LoadAd();
  Settle();
  EXPECT_EQ(sdk->LoadRequestCount(""), 0);
  EXPECT_FALSE(controller->InterAd()->IsLoaded());
  EXPECT_TRUE(controller->RewardAd()->IsLoaded()) << "the other formats still load";
  EXPECT_FALSE(world.log().Contains(engine::LogLevel::Info, "Admob inter ad"));

  int results = 0;
  controller->InterAd()->ShowAd([&](Scripts::AD::AdsResult result) {
    EXPECT_EQ(result, Scripts::AD::AdsResult::NotReady);
    ++results;
  });
  // Checked without settling first, so the NotReady answer must have come inside ShowAd.
  EXPECT_EQ(results, 1);
}

TEST_F(AdmobControllerLifecycleTest, InitialiseNeedsASharedOwner) {
  sdk = platform::admob::AdmobSdk::Create(InstantSettings(), clock, world.engine());
  // A controller on the stack has no shared_ptr owning it, so Initialize must refuse with an
  // exception instead of starting.
  AdmobController unshared(Parameters(), true, *sdk);
  EXPECT_THROW(unshared.Initialize(), std::logic_error);
}

}  // namespace
}  // namespace admob_test
