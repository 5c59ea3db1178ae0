#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ads/AdmobKeys.h"
#include "ads/AdsController.h"
#include "ads/admob/AdmobController.h"
#include "ads/admob/AppOpenAdController.h"
#include "ads/admob/InterAd.h"
#include "ads/admob/RewardAd.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/CanvasGroup.h"
#include "platform/AdSdks.h"
#include "support/TestWorld.h"

namespace {

using namespace std::chrono_literals;

using Scripts::AD::AdsController;
using Scripts::AD::AdsResult;

const std::string kFixtures = ADDON_TEST_FIXTURES_DIR "/ads/facade";

// The facade on the real SDK stand-ins, whose threads keep the engine's virtual time as in a headless run.
class AdsControllerTest : public ::testing::Test {
 public:
  void Start(const std::string& scene, const std::string& networks = "ad_networks.json") {
    world = std::make_unique<TestWorld>(
        kFixtures, 1, [&](ProgramHost::Options& host) { host.adNetworks = kFixtures + "/" + networks; });
    sdks = world->host().adSdks();
    world->LoadScene(scene);
  }

  AdsController& ads() { return *world->Get<AdsController>("Ads"); }
  // The overlay's collider blocks with its graphics: touches on a native ad go by colliders.
  bool OverlayBlocks() {
    const bool blocks = world->Get<engine::CanvasGroup>("AdsOverlay")->blocksRaycasts;
    EXPECT_EQ(world->Get<engine::BoxCollider>("AdsOverlay")->enabled(), blocks);
    return blocks;
  }
  float TimeScale() { return world->engine().clock().timeScale(); }

  bool StepUntil(const std::function<bool()>& done) { return world->StepUntil(done); }
  bool InterstitialReady() {
    auto* admob = ads().AdmobController();
    return admob != nullptr && admob->InterAd()->IsLoaded();
  }

  std::unique_ptr<TestWorld> world;  // made by Start, with the networks' settings it is given
  platform::AdSdks* sdks = nullptr;
};

TEST_F(AdsControllerTest, BeforeTheNetworksStartARequestEndsAtOnceAsNotReady) {
  Start("scene.json");
  std::vector<AdsResult> results;
  ads().ShowInterAd([&](AdsResult result) {
    results.push_back(result);
    EXPECT_EQ(TimeScale(), 0);  // the caller hears first, while the show still counts as open
    EXPECT_TRUE(OverlayBlocks());
  });
  EXPECT_EQ(results, std::vector{AdsResult::NotReady});
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_FALSE(OverlayBlocks());
}

TEST_F(AdsControllerTest, AWatchedShowStopsTheClockBlocksTouchesAndStartsTheCoolDown) {
  Start("scene.json");
  ASSERT_TRUE(StepUntil([&] { return InterstitialReady(); }));
  std::vector<AdsResult> results;
  std::vector<AdsResult> refusedInside;
  ads().ShowInterAd([&](AdsResult result) {
    results.push_back(result);
    ads().ShowRewardAd([&](AdsResult inner) { refusedInside.push_back(inner); });
  });
  EXPECT_EQ(TimeScale(), 0);
  EXPECT_TRUE(OverlayBlocks());
  std::vector<AdsResult> second;
  ads().ShowRewardAd([&](AdsResult result) { second.push_back(result); });
  EXPECT_EQ(second, std::vector{AdsResult::NotReady});  // another ad is on screen

  ASSERT_TRUE(StepUntil([&] { return !results.empty(); }));
  EXPECT_EQ(results, std::vector{AdsResult::Watched});
  EXPECT_EQ(refusedInside, std::vector{AdsResult::NotReady});
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_FALSE(OverlayBlocks());

  std::vector<AdsResult> duringCoolDown;
  ads().ShowRewardAd([&](AdsResult result) { duringCoolDown.push_back(result); });
  EXPECT_EQ(duringCoolDown, std::vector{AdsResult::NotReady});
  EXPECT_EQ(TimeScale(), 1);  // a refused request changes nothing
}

TEST_F(AdsControllerTest, AShowThatNeverReportsEndsAsAnErrorAndItsLateReportIsIgnored) {
  Start("scene_short_timeout.json", "ad_networks_long_shows.json");
  ASSERT_TRUE(StepUntil([&] { return InterstitialReady(); }));
  std::vector<AdsResult> results;
  ads().ShowInterAd([&](AdsResult result) { results.push_back(result); });
  world->StepFor(0.6);  // past the 0.5 s show timeout of unscaled time; the show itself lasts a minute
  EXPECT_EQ(results, std::vector{AdsResult::Error});
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_FALSE(OverlayBlocks());
  EXPECT_TRUE(world->log().Contains(engine::LogLevel::Error, "did not report its end in time"));
  sdks->admob->ClosePresentedAd();
  world->StepFrames(30);
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(AdsControllerTest, TheShowWatchCountsOnlyTimeInTheForegroundAndStillEndsAShowThatNeverReports) {
  Start("scene_short_timeout.json", "ad_networks_long_shows.json");
  ASSERT_TRUE(StepUntil([&] { return InterstitialReady(); }));
  std::vector<AdsResult> results;
  ads().ShowInterAd([&](AdsResult result) { results.push_back(result); });
  world->StepFor(0.3);
  world->engine().SetApplicationPaused(true);
  world->StepFor(2);  // four times the 0.5 s timeout, in the background
  world->engine().SetApplicationPaused(false);
  world->StepFor(0.4);
  EXPECT_TRUE(results.empty()) << "the watch starts again from full on coming back";
  EXPECT_EQ(TimeScale(), 0);
  world->StepFor(0.2);
  EXPECT_EQ(results, std::vector{AdsResult::Error});
  EXPECT_EQ(TimeScale(), 1);
}

// The ad stays on screen while the application is away: coming back ends nothing, and the reward the user
// earns afterwards reaches the caller.
TEST_F(AdsControllerTest, ARewardEarnedAfterComingBackReachesItsCaller) {
  Start("scene.json", "ad_networks_long_shows.json");
  ASSERT_TRUE(
      StepUntil([&] { return ads().AdmobController() != nullptr && ads().AdmobController()->RewardAd()->IsLoaded(); }));
  std::vector<AdsResult> results;
  ads().ShowRewardAd([&](AdsResult result) { results.push_back(result); });
  world->StepFor(10);
  world->engine().SetApplicationPaused(true);
  world->StepFor(30);
  world->engine().SetApplicationPaused(false);
  world->StepFor(10);
  EXPECT_TRUE(results.empty()) << "the rewarded ad is still counting down";
  EXPECT_TRUE(sdks->admob->Presented().has_value());
  EXPECT_EQ(TimeScale(), 0);
  world->StepFor(11);  // past the end of its minute-long countdown, which grants the reward
  EXPECT_EQ(results, std::vector{AdsResult::Watched});
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_FALSE(OverlayBlocks());
}

TEST_F(AdsControllerTest, ComingBackToTheForegroundAsksForAnAppOpenAd) {
  Start("scene.json");
  ASSERT_TRUE(StepUntil([&] { return InterstitialReady() && ads().AdmobController()->AppOpenAd()->IsLoaded(); }));
  world->engine().SetApplicationPaused(true);
  EXPECT_EQ(TimeScale(), 1);
  world->engine().SetApplicationPaused(false);
  EXPECT_EQ(TimeScale(), 0);  // the app-open ad is on screen
  EXPECT_TRUE(StepUntil([&] { return TimeScale() == 1; }));
}

// The ad on screen holds the facade's show callback, and the facade holds the ad: a run that ends mid-show must
// still let both go.
TEST_F(AdsControllerTest, ARunEndedWhileAnAdIsOnScreenLetsTheFacadeGo) {
  Start("scene.json");
  ASSERT_TRUE(StepUntil([&] { return InterstitialReady(); }));
  const std::weak_ptr<AdsController> facade = world->Get<AdsController>("Ads");
  ads().ShowInterAd([](AdsResult) {});
  ASSERT_EQ(TimeScale(), 0) << "the interstitial is on screen";
  world.reset();
  EXPECT_TRUE(facade.expired());
}

struct ShowEndCase {
  const char* name;
  // Before the first request, which comes once an interstitial is ready unless `requestBeforeAnyAd`.
  void (*arrange)(AdsControllerTest&);
  bool requestBeforeAnyAd;
  AdsResult firstResult;
  bool coolDownFollows;
};
void PrintTo(const ShowEndCase& showEnd, std::ostream* out) { *out << showEnd.name; }

class ShowEndTest : public AdsControllerTest, public ::testing::WithParamInterface<ShowEndCase> {};

// Only a watched ad holds the next one back; a show that failed or never started lets the next request show.
TEST_P(ShowEndTest, OnlyAWatchedAdStartsTheCoolDown) {
  Start("scene.json");
  GetParam().arrange(*this);
  if (!GetParam().requestBeforeAnyAd) {
    ASSERT_TRUE(StepUntil([&] { return InterstitialReady(); }));
  }
  std::vector<AdsResult> first;
  ads().ShowInterAd([&](AdsResult result) { first.push_back(result); });
  ASSERT_TRUE(StepUntil([&] { return !first.empty(); }));
  EXPECT_EQ(first, std::vector{GetParam().firstResult});

  ASSERT_TRUE(StepUntil([&] { return InterstitialReady(); }));
  std::vector<AdsResult> second;
  ads().ShowInterAd([&](AdsResult result) { second.push_back(result); });
  if (GetParam().coolDownFollows) {
    EXPECT_EQ(second, std::vector{AdsResult::NotReady});
    EXPECT_EQ(TimeScale(), 1);
  } else {
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(TimeScale(), 0) << "the second interstitial is on screen";
  }
}

INSTANTIATE_TEST_SUITE_P(
    AdsController, ShowEndTest,
    ::testing::Values(ShowEndCase{"Watched", [](AdsControllerTest&) {}, false, AdsResult::Watched, true},
                      ShowEndCase{"Error",
                                  [](AdsControllerTest& fixture) {
                                    fixture.sdks->admob->SetAdUnitBehaviour(
                                        Scripts::AD::Admob::AdmobKeys::TestKeys.InterstitialAdId,
                                        {.latency = 5ms, .showFails = true});
                                  },
                                  false, AdsResult::Error, false},
                      ShowEndCase{"NotReady", [](AdsControllerTest&) {}, true, AdsResult::NotReady, false}),
    [](const auto& named) { return std::string(named.param.name); });

struct FailedAwakeCase {
  const char* name;
  const char* scene;
  const char* logged;
};
void PrintTo(const FailedAwakeCase& failedAwake, std::ostream* out) { *out << failedAwake.name; }

class FailedAwakeTest : public AdsControllerTest, public ::testing::WithParamInterface<FailedAwakeCase> {};

// Nothing half-built is left for a later call to reach: the facade stays as it was created.
TEST_P(FailedAwakeTest, LeavesAFacadeThatAnswersEveryRequestNotReady) {
  Start(GetParam().scene);
  EXPECT_TRUE(world->log().Contains(engine::LogLevel::Exception, GetParam().logged));
  ASSERT_EQ(AdsController::Instance(), &ads());

  std::vector<AdsResult> results;
  const auto record = [&](AdsResult result) { results.push_back(result); };
  ads().ShowInterAd(record);
  ads().ShowRewardAd(record);
  ads().ShowAppOpenAd(record);
  ads().ShowBanner();
  ads().HideBanner();
  world->engine().SetApplicationPaused(true);
  world->engine().SetApplicationPaused(false);
  world->StepFor(1);
  EXPECT_EQ(results, std::vector(3, AdsResult::NotReady));
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_FALSE(OverlayBlocks());
}

INSTANTIATE_TEST_SUITE_P(
    AdsController, FailedAwakeTest,
    ::testing::Values(FailedAwakeCase{"NoSettings", "scene_without_settings.json", "no ad settings"},
                      FailedAwakeCase{"NoAdmobSettings", "scene_without_admob.json", "AdmobSettings"}),
    [](const auto& named) { return std::string(named.param.name); });

}  // namespace
