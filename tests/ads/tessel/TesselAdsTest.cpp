/*
 * Runs TesselAdsController and its inter, reward and banner ads against a TesselSdk whose
 * latencies, fill and failures are set by TesselSdkSettings. The fixture builds the SDK on the
 * TestWorld's engine, passes it to the controller and starts loading; a test then steps the world
 * so that answers can arrive, acts, and steps again. Results come back through ResultLog
 * callbacks, while the SDK's load counts and its Presented and Banner state show what the
 * controller asked of it. Timing matters throughout, because a step shorter or longer than a
 * configured latency decides which stage a test looks at.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#include "ads/TesselAdsParameters.h"
#include "ads/tessel/TesselAdsController.h"
#include "engine/runtime/Engine.h"
#include "platform/tessel/TesselSdk.h"
#include "support/TestWorld.h"

namespace ads_test {
namespace {

using namespace std::chrono_literals;

using platform::tessel::BannerPosition;
using platform::tessel::PlacementBehaviour;
using platform::tessel::ShowError;
using platform::tessel::TesselSdk;
using platform::tessel::TesselSdkSettings;
using Scripts::AD::AdsResult;
using Scripts::AD::Settings::TesselAdsParameters;
using Scripts::AD::TesselAds::BannerAd;
using Scripts::AD::TesselAds::InterAd;
using Scripts::AD::TesselAds::RewardAd;
using Scripts::AD::TesselAds::TesselAdsController;

// The ids come from the ad classes themselves, so the settings and load counts used below are
// keyed by the same placements.
const std::string kInter = InterAd::PlacementId;
const std::string kReward = RewardAd::PlacementId;
const std::string kBanner = BannerAd::PlacementId;

// Every show result with the thread it arrived on.
struct ResultLog {
  std::vector<AdsResult> results;
  bool allOnMainThread = true;

  // The returned callback captures this log by pointer, so the log has to stay alive and in place
  // until the show has answered.
  Scripts::AD::AdsResultCallback Callback() {
    return [this](AdsResult result) {
      results.push_back(result);
      // One result off the main thread keeps the flag false for good. With no results it stays
      // true, so it means something only beside a check of the results.
      allOnMainThread = allOnMainThread && engine::Engine::Current().scheduler().Dispatcher().IsMainThread();
    };
  }
};

// With these numbers the SDK is ready after 50 ms and a first load answers 100 ms later, at about
// 150 ms. A 0.5 s step therefore covers start-up, and a 3 s step covers a 2 s show and the load
// after it.
TesselSdkSettings QuickSettings() {
  TesselSdkSettings settings;
  settings.initializationLatency = 50ms;
  settings.showDuration = 2000ms;
  settings.defaultPlacement.latency = 100ms;
  return settings;
}

class TesselAdsTest : public ::testing::Test {
 protected:
  // The shipped settings asset, with its game id.
  const TesselAdsParameters& Parameters() {
    // The cast is unchecked, so the typeid in the lookup has to name the same type. Keeping the
    // pointer in the fixture keeps the returned reference valid and lets tests compare against the
    // asset later.
    parameters = std::static_pointer_cast<TesselAdsParameters>(
        world.content().GetAssetObject("ads/TesselAdsParameters", typeid(TesselAdsParameters)));
    return *parameters;
  }

  // The SDK has to exist before the controller that receives it. Test mode is passed to the
  // controller only, so a test that finds it on the SDK has also shown that the controller
  // forwards it.
  void Start(TesselSdkSettings settings, bool isTest = false) {
    sdk = TesselSdk::Create(std::move(settings), world.engine());
    controller = std::make_shared<TesselAdsController>(Parameters(), isTest, sdk);
    controller->StartLoadingAds();
  }

  // Started, with every first load answered.
  void StartLoaded(TesselSdkSettings settings = QuickSettings(), bool isTest = false) {
    Start(std::move(settings), isTest);
    // 0.5 s is well past the 150 ms that QuickSettings needs for initialization and a first load.
    world.StepFor(0.5);
  }

  // Members are destroyed in reverse order, so the controller and the fixture's SDK reference go
  // before the world whose engine the SDK was created on.
  TestWorld world;
  std::shared_ptr<TesselAdsParameters> parameters;
  std::shared_ptr<TesselSdk> sdk;
  std::shared_ptr<TesselAdsController> controller;
};

TEST_F(TesselAdsTest, InitializationFailureIsLoggedWithKindAndMessageAndNothingEverLoads) {
  // The whole fixture file is used here, including its initialization failure; the failed-load
  // test below takes just one placement from it.
  Start(TesselSdkSettings::LoadFile(ADDON_TEST_FIXTURES_DIR "/ads/tessel/ad_networks.json"));
  world.StepFor(1);

  const auto failures = world.log().Entries();
  const auto expected = "Tessel Ads Initialization Failed: AdBlockerDetected - Requests are blocked.";
  // Counting exact matches also catches a message logged twice, which a plain search for the text
  // would let through.
  EXPECT_EQ(1, std::count_if(failures.begin(), failures.end(), [&](const auto& entry) {
              return entry.level == engine::LogLevel::Info && entry.message == expected;
            }));
  for (const auto& placement : {kInter, kReward, kBanner}) EXPECT_EQ(0, sdk->LoadRequestCount(placement)) << placement;

  ResultLog shown;
  controller->InterAd->ShowAd(shown.Callback());
  controller->RewardAd->ShowAd(shown.Callback());
  // The extra time gives a late second answer the chance to show up, so the two results below are
  // also the final ones.
  world.StepFor(3);
  EXPECT_EQ((std::vector{AdsResult::NotReady, AdsResult::NotReady}), shown.results);
  EXPECT_FALSE(controller->InterAd->IsLoaded());
  EXPECT_FALSE(sdk->Presented().has_value());
  EXPECT_FALSE(sdk->Banner().has_value());
}

TEST_F(TesselAdsTest, InitializationStartsOneLoadOfEachFormat) {
  Start(QuickSettings());
  EXPECT_EQ(sdk->GameId(), parameters->GameId());
  EXPECT_FALSE(parameters->GameId().empty());
  // 30 ms is short of the 50 ms initialization latency, so a load counted here would have been
  // requested too early.
  world.StepFor(0.03);
  EXPECT_EQ(0, sdk->LoadRequestCount(kInter)) << "nothing loads before the SDK is ready";

  world.StepFor(0.5);
  for (const auto& placement : {kInter, kReward, kBanner}) EXPECT_EQ(1, sdk->LoadRequestCount(placement)) << placement;
  EXPECT_TRUE(controller->InterAd->IsLoaded());
  EXPECT_TRUE(controller->RewardAd->IsLoaded());
  ASSERT_TRUE(sdk->Banner().has_value());
  EXPECT_EQ(BannerPosition::BottomCenter, sdk->Banner()->position);
  EXPECT_TRUE(sdk->Banner()->loaded);
}

// One row of the show table: how the placement behaves, and which result and log entry have to
// follow.
struct ShowCase {
  const char* name;
  // Selects the placement id as well as the ad object that is shown.
  bool rewarded;
  PlacementBehaviour behaviour;
  AdsResult expected;
  const char* expectedLog;  // empty: no show-failure entry
};
void PrintTo(const ShowCase& show, std::ostream* out) { *out << show.name; }

// Only the show is made to fail. The load still has to succeed, because the test asserts a loaded
// ad before showing it.
PlacementBehaviour Failing(ShowError error, std::string message) {
  PlacementBehaviour behaviour;
  // The latency is repeated in these helpers because a new PlacementBehaviour takes nothing from
  // the defaultPlacement of QuickSettings.
  behaviour.latency = 100ms;
  behaviour.showFails = true;
  behaviour.showError = error;
  behaviour.showErrorMessage = std::move(message);
  return behaviour;
}

PlacementBehaviour Skipped() {
  PlacementBehaviour behaviour;
  behaviour.latency = 100ms;
  behaviour.closesEarly = true;
  return behaviour;
}

PlacementBehaviour Watched() {
  PlacementBehaviour behaviour;
  behaviour.latency = 100ms;
  return behaviour;
}

class TesselShowTest : public TesselAdsTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(TesselShowTest, ShowReportsOnceThenLoadsTheNextAd) {
  const auto& show = GetParam();
  const auto& placement = show.rewarded ? kReward : kInter;
  auto settings = QuickSettings();
  settings.placements[placement] = show.behaviour;
  StartLoaded(settings);
  // The ads are used through their interfaces, so the rows check what a caller holding only an
  // interface would get.
  Assets::Scripts::AD::AdsInterfaces::IInterAd* inter = controller->InterAd.get();
  Assets::Scripts::AD::AdsInterfaces::IRewardAd* reward = controller->RewardAd.get();
  const auto isLoaded = [&] { return show.rewarded ? reward->IsLoaded() : inter->IsLoaded(); };
  ASSERT_TRUE(isLoaded());

  ResultLog shown;
  show.rewarded ? reward->ShowAd(shown.Callback()) : inter->ShowAd(shown.Callback());
  EXPECT_TRUE(shown.results.empty()) << "a loaded ad answers when its show ends";
  // The show takes 2 s and the next load 0.1 s, so 3 s sees both finished.
  world.StepFor(3);

  EXPECT_EQ(std::vector{show.expected}, shown.results);
  EXPECT_TRUE(shown.allOnMainThread);
  // Two requests are the one from start-up and the one that follows the show, whether that show
  // was watched, skipped or failed.
  EXPECT_EQ(2, sdk->LoadRequestCount(placement)) << "every finished show loads the next ad";
  EXPECT_TRUE(isLoaded());
  if (*show.expectedLog != '\0') {
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, show.expectedLog));
  } else {
    // Both ads' failure messages contain these words, so one search rules out either of them.
    EXPECT_FALSE(world.log().Contains(engine::LogLevel::Info, "failed to show"));
  }
}

// Closing early still counts as Watched for both formats. The failures differ by error:
// VideoPlayerError gives Error, while NoConnection gives NotReady.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, TesselShowTest,
    ::testing::Values(ShowCase{"InterWatched", false, Watched(), AdsResult::Watched, ""},
                      ShowCase{"InterSkipped", false, Skipped(), AdsResult::Watched, ""},
                      ShowCase{"InterShowFails", false, Failing(ShowError::VideoPlayerError, "Broken video."),
                               AdsResult::Error, "TesselAds inter ad failed to show VideoPlayerError Broken video."},
                      ShowCase{"RewardWatched", true, Watched(), AdsResult::Watched, ""},
                      ShowCase{"RewardSkipped", true, Skipped(), AdsResult::Watched, ""},
                      ShowCase{"RewardShowFails", true, Failing(ShowError::NoConnection, "Offline."),
                               AdsResult::NotReady, "TesselAds reward ad failed to show NoConnection Offline."}),
    [](const ::testing::TestParamInfo<ShowCase>& param) { return std::string(param.param.name); });

TEST_F(TesselAdsTest, AfterAShowNothingIsLoadedUntilTheNextLoadAnswers) {
  StartLoaded();
  ResultLog shown;
  controller->InterAd->ShowAd(shown.Callback());
  ASSERT_TRUE(sdk->Presented().has_value());
  EXPECT_EQ(kInter, sdk->Presented()->placementId);

  // Ends the show now instead of waiting out its 2 s. The two steps that follow let the result
  // arrive but have to stay below the 100 ms of the next load, or the ad would be loaded again.
  sdk->ClosePresentedAd();
  world.Step();
  world.Step();
  ASSERT_EQ(std::vector{AdsResult::Watched}, shown.results);
  EXPECT_FALSE(controller->InterAd->IsLoaded());

  // No step separates this call from the check, so the refusal has to be delivered inside ShowAd
  // itself.
  controller->InterAd->ShowAd(shown.Callback());
  EXPECT_EQ((std::vector{AdsResult::Watched, AdsResult::NotReady}), shown.results) << "answered at once";
  world.StepFor(0.5);
  EXPECT_TRUE(controller->InterAd->IsLoaded());
}

TEST_F(TesselAdsTest, AShowRunsOnWhileTheGameClockStandsStill) {
  StartLoaded();
  // The clock is stopped only after loading, so the test concerns the show alone: its 2 s must not
  // be measured in scaled game time.
  world.SetTimeScale(0);
  ResultLog shown;
  controller->RewardAd->ShowAd(shown.Callback());
  world.StepFor(3);
  EXPECT_EQ(std::vector{AdsResult::Watched}, shown.results);
}

TEST_F(TesselAdsTest, AFailedLoadIsLoggedAndNeverRetriedByItself) {
  auto settings = QuickSettings();
  // Just the inter placement comes from the fixture file, so initialization succeeds and the
  // reward ad still loads.
  settings.placements[kInter] =
      TesselSdkSettings::LoadFile(ADDON_TEST_FIXTURES_DIR "/ads/tessel/ad_networks.json").placements.at(kInter);
  StartLoaded(settings);
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, "TesselAds inter ad failed to load: Timed out."));
  EXPECT_FALSE(controller->InterAd->IsLoaded());
  EXPECT_TRUE(controller->RewardAd->IsLoaded());

  // Ten seconds is many times the load latency, so a retry on a timer would raise the count above
  // 1.
  world.StepFor(10);
  EXPECT_EQ(1, sdk->LoadRequestCount(kInter));

  ResultLog shown;
  controller->InterAd->ShowAd(shown.Callback());
  EXPECT_EQ(std::vector{AdsResult::NotReady}, shown.results);
  EXPECT_EQ(2, sdk->LoadRequestCount(kInter)) << "a refused show starts a load";
}

TEST_F(TesselAdsTest, RewardLoadFailureUsesItsOwnWords) {
  auto settings = QuickSettings();
  // Indexing adds a default entry if the placement has none, so the fields not set here keep the
  // type's own values, not those of QuickSettings.
  settings.placements[kReward].fill = false;
  settings.placements[kReward].loadErrorMessage = "Nothing to serve.";
  StartLoaded(settings);
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, "TesselAds reward ad failed to load: Nothing to serve."));
  EXPECT_FALSE(controller->RewardAd->IsLoaded());
}

TEST_F(TesselAdsTest, TestModeFillsEveryPlacement) {
  auto settings = QuickSettings();
  // Without test mode this would leave all three placements unfilled, so the ads loaded below are
  // due to the flag.
  settings.defaultPlacement.fill = false;
  StartLoaded(settings, true);
  EXPECT_TRUE(sdk->IsTestMode());
  EXPECT_TRUE(controller->InterAd->IsLoaded());
  EXPECT_TRUE(controller->RewardAd->IsLoaded());
  EXPECT_TRUE(sdk->Banner().has_value());
}

TEST_F(TesselAdsTest, BannerAnnouncesItsFirstLoadOnlyAndShowsAndHides) {
  // Start is used without stepping, so both subscriptions are in place before the banner's first
  // load can answer.
  Start(QuickSettings());
  std::vector<const Scripts::AD::AdsInterfaces::IBannerAd*> announced;
  int removedCalls = 0;
  const auto removed = controller->BannerAd->SubscribeOnLoadedEvent([&](auto&) { ++removedCalls; });
  controller->BannerAd->SubscribeOnLoadedEvent([&](auto& banner) { announced.push_back(&banner); });
  controller->BannerAd->UnsubscribeOnLoadedEvent(removed);
  world.StepFor(0.5);

  ASSERT_EQ(1u, announced.size());
  EXPECT_EQ(controller->BannerAd.get(), announced.front());
  EXPECT_EQ(0, removedCalls);
  // Calls the load callback by hand, as a repeated SDK answer would, to show that the event is
  // raised once.
  controller->BannerAd->OnLoaded();
  EXPECT_EQ(1u, announced.size()) << "a second load callback raises nothing";

  EXPECT_FALSE(sdk->Banner()->visible);
  controller->BannerAd->Show();
  EXPECT_TRUE(sdk->Banner()->visible);
  controller->BannerAd->Hide();
  EXPECT_FALSE(sdk->Banner()->visible);
  EXPECT_TRUE(sdk->Banner()->loaded) << "hiding keeps the banner";
}

TEST_F(TesselAdsTest, BannerLoadFailureIsLoggedAndAnnouncesNothing) {
  auto settings = QuickSettings();
  settings.placements[kBanner].fill = false;
  settings.placements[kBanner].loadErrorMessage = "No banner today.";
  Start(settings);
  int announced = 0;
  controller->BannerAd->SubscribeOnLoadedEvent([&](auto&) { ++announced; });
  world.StepFor(5);
  EXPECT_EQ(0, announced);
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, "TesselAds banner ad failed to load: No banner today."));
  EXPECT_EQ(1, sdk->LoadRequestCount(kBanner));
}

TEST_F(TesselAdsTest, AdaptersGoneBeforeTheSdkAnswersAreNotCalled) {
  Start(QuickSettings());
  // 60 ms lies between the 50 ms initialization and the load answers at about 150 ms.
  world.StepFor(0.06);  // initialised, loads under way
  // Drops the fixture's reference to the controller while the SDK lives on, so the pending answers
  // arrive with no adapter to take them.
  controller.reset();
  world.StepFor(1);
  EXPECT_EQ(1, sdk->LoadRequestCount(kInter));
}

}  // namespace
}  // namespace ads_test
