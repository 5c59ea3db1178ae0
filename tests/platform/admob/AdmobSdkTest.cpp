/*
 * Checks how ad settings are read from JSON and how the AdMob SDK created from them behaves. The
 * settings tests call LoadFile and look at the result through For, while the SDK tests run on a
 * fixture that supplies the clock and the engine. Load callbacks arrive on the SDK's own thread,
 * so each SDK test starts its requests, waits with PumpUntil or Settle, and only then judges what
 * the callbacks wrote into its locals. Those locals are captured by reference and have to outlive
 * the callbacks.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "platform/admob/AdmobSdkSettings.h"
#include "support/AdmobTestWorld.h"
#include "support/PngHeader.h"
#include "support/TestWorld.h"

namespace admob_test {
namespace {

using namespace std::chrono_literals;

using platform::admob::AdFormat;
using platform::admob::AdmobSdkSettings;

// One of AdMob's published test ids, which fill regardless of configuration; a test that needs a
// failed load has to use the other id.
constexpr const char* kTestInterstitial = "ca-app-pub-3940256099942544/1033173712";
constexpr const char* kLiveInterstitial = "ca-app-pub-1000000000000001/1000000002";

TEST(AdmobSdkSettingsTest, FileEntriesStartFromTheDefaultUnitAndTestIdsAlwaysFill) {
  const AdmobSdkSettings settings = AdmobSdkSettings::LoadFile(kFixtureRoot + "/ad_networks.json");

  EXPECT_EQ(settings.initializationLatency, 7ms);
  EXPECT_EQ(settings.showDuration, 40ms);
  // Compared with a default-constructed object rather than a number, so a changed default does not
  // break the test.
  EXPECT_EQ(settings.bannerRefresh, AdmobSdkSettings{}.bannerRefresh) << "a key left out keeps its default";

  // An id without an entry of its own gets the values of defaultAdUnit, which here means no fill
  // and error code 2.
  const auto unknown = settings.For("ca-app-pub-1000000000000001/9999999999");
  EXPECT_FALSE(unknown.fill);
  EXPECT_EQ(unknown.loadErrorCode, 2);
  EXPECT_EQ(unknown.loadErrorMessage, "Network error.");

  const auto live = settings.For(kLiveInterstitial);
  EXPECT_TRUE(live.fill);
  EXPECT_TRUE(live.showFails);
  EXPECT_EQ(live.latency, 5ms) << "an ad unit's entry inherits what it leaves out from defaultAdUnit";

  const auto test = settings.For(kTestInterstitial);
  EXPECT_TRUE(test.fill) << "the published test ids fill whatever their entry says";
  EXPECT_TRUE(test.closesEarly) << "their show behaviour still follows the entry";
}

TEST(AdmobSdkSettingsTest, ShippedSectionLoadsAndAMissingFileIsNamed) {
  const AdmobSdkSettings shipped =
      AdmobSdkSettings::LoadFile(std::filesystem::path(ADDON_SOURCE_CONTENT_DIR) / "settings/ad_networks.json");
  // Only the sign is checked, so the shipped duration can be tuned without touching the test.
  EXPECT_GT(shipped.showDuration, 0ms);
  for (const auto& id : {AdmobKeys::TestKeys.BannerAdId, AdmobKeys::TestKeys.InterstitialAdId,
                         AdmobKeys::TestKeys.RewardedAdId, AdmobKeys::TestKeys.AppOpenAdId})
    EXPECT_TRUE(shipped.For(id).fill) << id;
  ASSERT_GE(shipped.nativeAds.size(), 2u) << "native ads in turn";
  for (const auto& ad : shipped.nativeAds) {
    EXPECT_TRUE(ad.headline.has_value());
    // Icon and images are optional; an ad without them passes, but a path that is given must lead
    // to a regular file.
    if (ad.icon) {
      EXPECT_TRUE(std::filesystem::is_regular_file(*ad.icon)) << *ad.icon;
    }
    for (const auto& image : ad.images.value_or(std::vector<std::filesystem::path>{}))
      EXPECT_TRUE(std::filesystem::is_regular_file(image)) << image;
  }

  try {
    AdmobSdkSettings::LoadFile(kFixtureRoot + "/no_such_file.json");
    // FAIL returns from the test without throwing, so the catch below sees only what LoadFile
    // threw. EXPECT_THROW would not give access to the message.
    FAIL() << "a missing file must throw";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("no_such_file.json"), std::string::npos) << error.what();
  }
}

TEST(AdmobSdkSettingsTest, ANativeAdPictureBeyondTheDecodingBoundFailsTheLoadOfTheSettings) {
  TempDir dir;
  // The header announces 60000 × 60000 = 3,600,000,000 pixels, about 14.4 GB at four bytes each,
  // so the size has to be refused before the picture is decoded.
  WritePngHeader(dir.path() / "native/huge.png", 60000, 60000);
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // LoadFile opens it. The picture's path is relative to the settings' folder.
  std::ofstream(dir.path() / "ad_networks.json")
      << R"({"admob": {"nativeAds": [{"headline": "Tea", "images": ["native/huge.png"]}]}})";
  try {
    AdmobSdkSettings::LoadFile(dir.path() / "ad_networks.json");
    FAIL() << "the settings loaded";
  } catch (const engine::ContentError& error) {
    EXPECT_NE(std::string(error.what()).find("native/huge.png: at /: the picture is 60000 × 60000 pixels"),
              std::string::npos)
        << error.what();
  }
}

// Fills the inherited sdk with one made from InstantSettings. Settings are handed over at
// creation, so a test that needs other timing replaces sdk with a new one before using it.
class AdmobSdkTest : public AdmobTestWorld {
 protected:
  AdmobSdkTest() { sdk = platform::admob::AdmobSdk::Create(InstantSettings(), clock, world.engine()); }
};

TEST_F(AdmobSdkTest, CallbacksArriveOnTheSdkThreadAndExecuteInUpdateOnTheMainThread) {
  std::atomic<bool> initialisedOnSdkThread{false};
  std::atomic<bool> initialised{false};
  sdk->Initialize([&](platform::admob::InitializationStatus) {
    // The thread check is stored before the flag the main thread waits for; in the other order the
    // test could read the result before it was written.
    initialisedOnSdkThread = sdk->IsSdkThread() && !OnMainThread();
    initialised = true;
  });
  std::atomic<int> loads{0};
  std::atomic<bool> loadedOnSdkThread{false};
  sdk->Load(AdFormat::Interstitial, kTestInterstitial, {}, [&](auto ad, auto error) {
    loadedOnSdkThread = sdk->IsSdkThread() && ad && !error;
    ++loads;
  });
  // These two need not be atomic: the update callback runs on the main thread, the same one that
  // reads them.
  bool updateOnMainThread = false;
  bool updateRan = false;
  sdk->ExecuteInUpdate([&] {
    updateOnMainThread = OnMainThread();
    updateRan = true;
  });

  ASSERT_TRUE(PumpUntil([&] { return initialised && loads == 1 && updateRan; }));
  EXPECT_TRUE(initialisedOnSdkThread);
  EXPECT_TRUE(loadedOnSdkThread);
  EXPECT_TRUE(updateOnMainThread);
}

TEST_F(AdmobSdkTest, LoadErrorsCarryTheConfiguredCodeAndMessage) {
  // Error code 0 is a valid code, so the test below recognises a failure by the presence of the
  // error, not by a code other than zero.
  sdk->SetAdUnitBehaviour(kLiveInterstitial,
                          {.fill = false, .latency = 0ms, .loadErrorCode = 0, .loadErrorMessage = "Internal error."});
  std::optional<platform::admob::LoadAdError> error;
  bool noAd = false;
  sdk->Load(AdFormat::Interstitial, kLiveInterstitial, {}, [&](auto ad, auto loadError) {
    noAd = !ad;
    error = loadError;
  });
  // The callback writes plain locals, which may be read only once Settle has let it finish.
  Settle();
  ASSERT_TRUE(error.has_value());
  EXPECT_TRUE(noAd);
  EXPECT_EQ(error->code, 0);
  EXPECT_EQ(error->message, "Internal error.");
  // A request that ends without an ad still counts as a request.
  EXPECT_EQ(sdk->LoadRequestCount(kLiveInterstitial), 1);
}

TEST_F(AdmobSdkTest, APresentedAdIsObservableUntilItsCountdownEndsAndCanBeShownOnce) {
  auto settings = InstantSettings();
  // Long enough for the ad to be seen as presented right after Show, short enough to wait for its
  // end.
  settings.showDuration = 30ms;
  sdk = platform::admob::AdmobSdk::Create(settings, clock, world.engine());
  std::shared_ptr<platform::admob::FullScreenAd> ad;
  sdk->Load(AdFormat::Rewarded, AdmobKeys::TestKeys.RewardedAdId, {}, [&](auto loaded, auto) { ad = loaded; });
  Settle();
  ASSERT_TRUE(ad && ad->CanShowAd());

  std::atomic<int> rewards{0};
  std::atomic<int> closes{0};
  // Records the order in one number: a close after exactly one reward adds 1, any other close adds
  // 100. Reward then close gives 1; close first gives 100 and fails the check below, as does a
  // second close.
  ad->OnAdFullScreenContentClosed.Add([&] { closes += rewards.load() == 1 ? 1 : 100; });
  ad->Show([&](platform::admob::Reward) { ++rewards; });
  const auto presented = sdk->Presented();
  ASSERT_TRUE(presented.has_value());
  EXPECT_EQ(presented->format, AdFormat::Rewarded);
  EXPECT_FALSE(ad->CanShowAd()) << "an ad shows once";

  ASSERT_TRUE(PumpUntil([&] { return closes.load() > 0; }));
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(closes, 1) << "the reward comes before the close";
  EXPECT_FALSE(sdk->Presented().has_value());
}

TEST_F(AdmobSdkTest, ALoadedBannerRefreshesWhileItLivesAndStopsWhenDestroyed) {
  auto settings = InstantSettings();
  settings.bannerRefresh = 1ms;
  sdk = platform::admob::AdmobSdk::Create(settings, clock, world.engine());
  const auto view = sdk->CreateBannerView(AdmobKeys::TestKeys.BannerAdId, platform::admob::AdSize::Banner,
                                          platform::admob::AdPosition::Bottom);
  std::atomic<int> loaded{0};
  view->OnBannerAdLoaded.Add([&] { ++loaded; });
  view->LoadAd({});
  // The first load and at least two refreshes; the count may already be higher, because refreshing
  // goes on while the test looks.
  ASSERT_TRUE(PumpUntil([&] { return loaded.load() >= 3; }));
  ASSERT_EQ(sdk->Banners().size(), 1u);
  EXPECT_TRUE(sdk->Banners()[0].loaded);
  EXPECT_EQ(sdk->Banners()[0].position, platform::admob::AdPosition::Bottom);

  view->Destroy();
  // Lets callbacks already under way finish, so that they are not counted as refreshes after the
  // destruction.
  Settle();
  const int afterDestroy = loaded;
  // Ten times the refresh interval of 1 ms, enough for a surviving refresh to show itself.
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  Settle();
  EXPECT_EQ(loaded, afterDestroy);
  EXPECT_TRUE(sdk->Banners().empty());
}

}  // namespace
}  // namespace admob_test
