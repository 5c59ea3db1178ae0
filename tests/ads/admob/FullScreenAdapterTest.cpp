/*
 * Runs the interstitial, rewarded and app-open adapters through the same load and show cases by
 * way of their common base type. Loads that fail are retried after growing waits unless there was
 * no fill, and a show that has ended destroys its ad and loads the next one. The caller gets the
 * result on the main thread. Rewarded ads have tests of their own, since their close and their
 * reward arrive separately and a grace time decides between them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ads/admob/AppOpenAdController.h"
#include "ads/admob/InterAd.h"
#include "ads/admob/RewardAd.h"
#include "support/AdmobTestWorld.h"

namespace admob_test {
namespace {

using namespace std::chrono_literals;

using platform::admob::AdUnitBehaviour;
using Scripts::AD::AdsResult;
using Scripts::AD::Admob::FullScreenAdAdapter;

// Holds what differs between the formats. The id is a pointer to a member, so it can be read from
// whichever key set a test uses, and the function returns the format's adapter as the shared base
// type.
struct FormatCase {
  const char* name;
  std::string AdmobKeys::*id;
  std::function<FullScreenAdAdapter&(AdmobController&)> adapter;
  const char* logPrefix;
  bool rewarded;
};
// GoogleTest finds this by argument type and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const FormatCase& format, std::ostream* out) { *out << format.name; }

// OutcomeCases picks its formats by index, so the order of these entries must stay as it is.
const std::vector<FormatCase> kFormats = {
    {"Interstitial", &AdmobKeys::InterstitialAdId,
     [](AdmobController& c) -> FullScreenAdAdapter& { return *c.InterAd(); }, "Admob inter ad LoadAdError message is ",
     false},
    {"Rewarded", &AdmobKeys::RewardedAdId, [](AdmobController& c) -> FullScreenAdAdapter& { return *c.RewardAd(); },
     "Admob reward ad LoadAdError message is ", true},
    {"AppOpen", &AdmobKeys::AppOpenAdId, [](AdmobController& c) -> FullScreenAdAdapter& { return *c.AppOpenAd(); },
     "Admob app open ad LoadAdError message is ", false},
};

// The code decides what the adapter does next: in these tests 3 stands for no fill and ends
// loading, while 2 is retried.
AdUnitBehaviour Failing(int code, const std::string& message) {
  return {.fill = false, .latency = 0ms, .loadErrorCode = code, .loadErrorMessage = message};
}

class FullScreenAdapterTest : public AdmobTestWorld, public ::testing::WithParamInterface<FormatCase> {
 protected:
  const std::string& Id() { return LiveKeys().*GetParam().id; }
  FullScreenAdAdapter& Adapter() { return GetParam().adapter(*controller); }
  int Requests() { return sdk->LoadRequestCount(Id()); }
  // The unit's behaviour from the first load on.
  void StartWith(const AdUnitBehaviour& behaviour, platform::admob::AdmobSdkSettings settings = InstantSettings()) {
    // The behaviour has to be in place before the start, because initialisation already sends the
    // first request.
    settings.adUnits[LiveKeys().*GetParam().id] = behaviour;
    StartInitialised(false, std::move(settings));
  }

  // Records each result and the thread it arrived on.
  struct Results {
    std::vector<AdsResult> values;
    bool allOnMainThread = true;
  };
  Scripts::AD::AdsResultCallback Recorder(Results& results) {
    // The callback keeps a reference to the caller's results, so these must live until the last
    // possible report.
    return [this, &results](AdsResult result) {
      results.values.push_back(result);
      results.allOnMainThread = results.allOnMainThread && OnMainThread();
    };
  }
};

TEST_P(FullScreenAdapterTest, NoFillStopsLoadingForTheRestOfTheRun) {
  StartWith(Failing(3, "No fill."));
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, std::string(GetParam().logPrefix) + "No fill."));

  StepSettled(30);
  // Asks both directly and through the controller, since neither path may get round the stop after
  // a missing fill.
  Adapter().LoadAd();
  controller->LoadAd();
  Settle();
  EXPECT_EQ(Requests(), 1) << "no retry and no new request after no fill";
  EXPECT_FALSE(Adapter().IsLoaded());
}

TEST_P(FullScreenAdapterTest, FailedLoadsRetryAfterGrowingUnscaledWaitsThatResetOnSuccess) {
  world.SetTimeScale(0);  // a stopped game clock must not hold the retries back
  StartWith(Failing(2, "Network error."));
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, std::string(GetParam().logPrefix) + "Network error."));

  // Attempts 1 to 4 have to wait 2, 4, 8 and 8 s. The tolerance of 0.06 s is there because time is
  // observed frame by frame.
  for (const double expected : {2.0, 4.0, 8.0, 8.0}) {
    const int before = Requests();
    EXPECT_NEAR(SecondsUntil([&] { return Requests() == before + 1; }), expected, 0.06);
  }
  // The load succeeds but the show is set up to fail, which later gives a quick way to end the
  // show and cause a reload.
  AdUnitBehaviour fills{.fill = true, .latency = 0ms, .showFails = true};
  sdk->SetAdUnitBehaviour(Id(), fills);
  EXPECT_NEAR(SecondsUntil([&] { return Adapter().IsLoaded(); }), 8.0, 0.06);

  // A failed show destroys the ad and loads anew; that load fails and waits the shortest delay again.
  AdUnitBehaviour failsAgain = Failing(2, "Network error.");
  // The new behaviour must still fail the show of the ad already loaded, and at the same time make
  // the load that follows fail.
  failsAgain.showFails = true;
  sdk->SetAdUnitBehaviour(Id(), failsAgain);
  Results results;
  Adapter().ShowAd(Recorder(results));
  Settle();
  ASSERT_EQ(results.values, std::vector{AdsResult::Error});
  // Read after the reload has failed. Without a reset by the successful load, the next wait would
  // be 8 s again and not 2 s.
  const int before = Requests();
  EXPECT_NEAR(SecondsUntil([&] { return Requests() == before + 1; }), 2.0, 0.06);
  EXPECT_EQ(sdk->OffMainThreadRequestCount(), 0);
}

TEST_P(FullScreenAdapterTest, ShowWithoutAReadyAdIsNotReadyAtOnceAndStartsNoLoad) {
  StartWith(Failing(3, "No fill."));
  Results results;
  Adapter().ShowAd(Recorder(results));
  // Checked before anything is stepped, so the answer must have been given within the call.
  EXPECT_EQ(results.values, std::vector{AdsResult::NotReady}) << "reported inside ShowAd";
  EXPECT_TRUE(results.allOnMainThread);
  Settle();
  EXPECT_EQ(Requests(), 1);
  EXPECT_EQ(results.values.size(), 1u);
}

TEST_P(FullScreenAdapterTest, ASecondShowReplacesTheFirstCallerWhoIsNeverCalled) {
  StartWith({.latency = 0ms});
  ASSERT_TRUE(Adapter().IsLoaded());
  Results first;
  Results second;
  Adapter().ShowAd(Recorder(first));
  // The adapter keeps one callback at a time, so this call displaces the first caller even though
  // it cannot show anything. It is answered at once with NotReady.
  Adapter().ShowAd(Recorder(second));
  EXPECT_EQ(second.values, std::vector{AdsResult::NotReady}) << "the shown ad cannot be shown again";

  // Closing the first show must not reach the first caller, whose callback is gone, nor call the
  // second one again.
  sdk->ClosePresentedAd();
  StepSettled(5);
  EXPECT_TRUE(first.values.empty());
  EXPECT_EQ(second.values.size(), 1u);
}

TEST_P(FullScreenAdapterTest, ShowWithoutACallbackStillReloadsAfterTheShow) {
  // The failing show ends by itself, so no close is needed. The two requests are the initial load
  // and the reload after the show.
  StartWith({.latency = 0ms, .showFails = true});
  ASSERT_TRUE(Adapter().IsLoaded());
  Adapter().ShowAd(nullptr);
  Settle();
  EXPECT_EQ(Requests(), 2);
  EXPECT_TRUE(Adapter().IsLoaded());
}

INSTANTIATE_TEST_SUITE_P(AdmobFormats, FullScreenAdapterTest, ::testing::ValuesIn(kFormats),
                         [](const auto& named) { return std::string(named.param.name); });

// How a show ends, per format: the one result, on the main thread, after the hand-off, then a fresh ad.
struct OutcomeCase {
  // A copy of the format's entry, so a case can be used on its own.
  FormatCase format;
  const char* situation;
  AdUnitBehaviour behaviour;
  bool userCloses;  // otherwise the countdown runs out (or the show fails)
  AdsResult expected;
};
void PrintTo(const OutcomeCase& outcome, std::ostream* out) { *out << outcome.format.name << outcome.situation; }

// The rewarded format has no row for a close by the user, because a close before the reward ends
// differently and is tested separately below.
std::vector<OutcomeCase> OutcomeCases() {
  const AdUnitBehaviour plain{.latency = 0ms};
  const AdUnitBehaviour failing{.latency = 0ms, .showFails = true};
  return {
      {kFormats[0], "ClosedByUser", plain, true, AdsResult::Watched},
      {kFormats[0], "CountdownEnds", plain, false, AdsResult::Watched},
      {kFormats[0], "ShowFails", failing, false, AdsResult::Error},
      {kFormats[1], "RewardEarned", plain, false, AdsResult::Watched},
      {kFormats[1], "ShowFails", failing, false, AdsResult::Error},
      {kFormats[2], "ClosedByUser", plain, true, AdsResult::Watched},
      {kFormats[2], "CountdownEnds", plain, false, AdsResult::Watched},
      {kFormats[2], "ShowFails", failing, false, AdsResult::Error},
  };
}

class ShowOutcomeTest : public AdmobTestWorld, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(ShowOutcomeTest, ReportsOnceOnTheMainThreadThenDestroysAndReloads) {
  const OutcomeCase& outcome = GetParam();
  auto settings = InstantSettings();
  // If the user is to close the ad, 60 s keep the countdown from ending the show first; otherwise
  // 20 ms let it run out quickly.
  settings.showDuration = outcome.userCloses ? 60'000ms : 20ms;
  settings.adUnits[LiveKeys().*outcome.format.id] = outcome.behaviour;
  StartInitialised(false, settings);
  FullScreenAdAdapter& adapter = outcome.format.adapter(*controller);
  const std::string& id = LiveKeys().*outcome.format.id;
  ASSERT_TRUE(adapter.IsLoaded());

  std::vector<AdsResult> results;
  bool onMainThread = true;
  adapter.ShowAd([&](AdsResult result) {
    results.push_back(result);
    onMainThread = onMainThread && OnMainThread();
  });
  // Even a show that fails must not report inside ShowAd, unlike a request without a ready ad.
  EXPECT_TRUE(results.empty()) << "a shown ad reports later, through the main thread";
  if (outcome.userCloses) sdk->ClosePresentedAd();
  ASSERT_TRUE(PumpUntil([&] { return !results.empty(); }));
  Settle();

  EXPECT_EQ(results, std::vector{outcome.expected});
  EXPECT_TRUE(onMainThread);
  EXPECT_EQ(sdk->LoadRequestCount(id), 2) << "the shown ad is replaced";
  EXPECT_TRUE(adapter.IsLoaded());
  // One ad for each of the three formats, including the replacement for the shown one. A fourth
  // would mean that the shown ad was not destroyed.
  EXPECT_EQ(sdk->UndestroyedAdCount(), 3) << "the shown ad is destroyed; the other two formats hold theirs";
  EXPECT_FALSE(sdk->Presented().has_value());

  // Steps past the default grace time, so a timer wrongly left running after the close would have
  // reported or reloaded by then.
  StepSettled(AdmobController::kDefaultRewardedCloseGraceTime.count() + 1);
  EXPECT_EQ(results.size(), 1u) << "a close after the reward reports nothing more";
  EXPECT_EQ(sdk->LoadRequestCount(id), 2);
  EXPECT_EQ(sdk->OffMainThreadRequestCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(AdmobShows, ShowOutcomeTest, ::testing::ValuesIn(OutcomeCases()), [](const auto& named) {
  return std::string(named.param.format.name) + named.param.situation;
});

class RewardedCloseTest : public AdmobTestWorld {};

TEST_F(RewardedCloseTest, ClosedBeforeTheRewardEndsAsErrorAfterTheGraceTimeAndReloads) {
  // Differs from the default on purpose, so the 1.5 s measured below prove that the given value is
  // used.
  const engine::Milliseconds grace(1500);
  StartInitialised(false, InstantSettings(), grace);
  // The grace time must run on unscaled time, or it would not end while the game clock stands
  // still.
  world.SetTimeScale(0);  // the facade stops the game clock during a show
  auto& rewardAd = *controller->RewardAd();
  ASSERT_TRUE(rewardAd.IsLoaded());

  std::vector<AdsResult> results;
  rewardAd.ShowAd([&](AdsResult result) { results.push_back(result); });
  sdk->ClosePresentedAd();
  Settle();
  EXPECT_TRUE(results.empty()) << "a late reward may still come";
  // The reload waits for the end of the grace time as well, since the closed ad may still bring
  // its reward.
  EXPECT_EQ(sdk->LoadRequestCount(LiveKeys().RewardedAdId), 1);

  EXPECT_NEAR(SecondsUntil([&] { return !results.empty(); }), 1.5, 0.06);
  EXPECT_EQ(results, std::vector{AdsResult::Error});
  EXPECT_EQ(sdk->LoadRequestCount(LiveKeys().RewardedAdId), 2);
  EXPECT_TRUE(rewardAd.IsLoaded());
}

// A reward may come after the close: within the grace time it counts; after it, it changes nothing.
struct LateRewardCase {
  const char* name;
  // The grace time after the close in milliseconds; 0 leaves no room for a late reward.
  int graceMs;
  AdsResult expected;
};
void PrintTo(const LateRewardCase& lateReward, std::ostream* out) { *out << lateReward.name; }

// On the engine's time, so that the late reward has certainly come once the test has stepped past it.
class RewardedLateRewardTest : public AdmobTestWorld, public ::testing::WithParamInterface<LateRewardCase> {
 protected:
  // Set in the constructor so that the SDK, which is created later in the test body, takes this
  // clock.
  RewardedLateRewardTest() { clock = platform::SdkClock::FollowEngine(world.engine()); }
};

TEST_P(RewardedLateRewardTest, CountsOnlyWithinTheGraceTime) {
  auto settings = InstantSettings();
  settings.showDuration = 10ms;
  // The reward comes 20 ms after the close, about 30 ms into the show. A grace time of 10,000 ms
  // still covers it and gives Watched; with 0 the close has already been reported as Error, and
  // the reward must not add a second result.
  settings.adUnits[LiveKeys().RewardedAdId] = {.latency = 0ms, .rewardAfterClose = 20ms};
  StartInitialised(false, settings, engine::Milliseconds(GetParam().graceMs));
  auto& rewardAd = *controller->RewardAd();
  ASSERT_TRUE(rewardAd.IsLoaded());

  std::vector<AdsResult> results;
  rewardAd.ShowAd([&](AdsResult result) { results.push_back(result); });
  StepSettled(0.1);  // the 10 ms show, then the reward 20 ms after its close

  EXPECT_EQ(results, std::vector{GetParam().expected});
  // The initial load and one reload in both cases. If the late reward ended the show again, the
  // new ad would be destroyed and a third request would follow.
  EXPECT_EQ(sdk->LoadRequestCount(LiveKeys().RewardedAdId), 2) << "one reload; a late reward destroys nothing";
  EXPECT_TRUE(rewardAd.IsLoaded());
}

INSTANTIATE_TEST_SUITE_P(AdmobRewarded, RewardedLateRewardTest,
                         ::testing::Values(LateRewardCase{"WithinGrace", 10'000, AdsResult::Watched},
                                           LateRewardCase{"AfterGrace", 0, AdsResult::Error}),
                         [](const auto& named) { return std::string(named.param.name); });

}  // namespace
}  // namespace admob_test
