/*
 * Runs ConsentFormRequester against a simulated consent SDK that answers on its own thread in real
 * time while the test steps engine frames. A test hands the requester an SDK and a counting
 * callback, then alternates short sleeps with frames until the SDK's handlers have returned. What
 * is checked is the hand-over between the threads: the callback runs once, on the main thread, in
 * a frame after the handler and not inside it. Failures must also reach the log and analytics, and
 * a requester that is gone must call nothing. The last test reads settings files and needs no
 * world.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "ads/ConsentFormRequester.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"
#include "platform/analytics/Analytics.h"
#include "platform/consent/ConsentSdk.h"
#include "support/TestWorld.h"

namespace ads_test {
namespace {

using namespace std::chrono_literals;

using Assets::Scripts::AD::Admob::ConsentFormRequester;
using platform::AnalyticsCapture;
using platform::AnalyticsReport;
using platform::consent::ConsentSdk;
using platform::consent::ConsentSdkSettings;
using platform::consent::ConsentStatus;
using platform::consent::FormError;

// Bounds the polling loops, so an answer that does not come turns into a failed check instead of a
// hanging test.
constexpr auto kRealTimeLimit = std::chrono::seconds(5);

// Latencies long enough to cross a few frames but far below the limit: the update answers after 5
// ms and a shown form answers itself 20 ms later. The other settings keep their defaults, which
// the tests below rely on when they expect a form to appear.
ConsentSdkSettings QuickSettings() {
  ConsentSdkSettings settings;
  settings.updateLatency = 5ms;
  settings.formAnswer = 20ms;
  return settings;
}

// The SDK's own answer stays away for the whole test.
ConsentSdkSettings Stalled() {
  ConsentSdkSettings settings;
  // 60 s against a limit of 5 s, so a callback in such a test can only come from the handler the
  // test calls itself.
  settings.updateLatency = 60000ms;
  return settings;
}

class ConsentFormRequesterTest : public ::testing::Test {
 protected:
  ConsentFormRequesterTest() {
    // The scene adopts the object before the component is added; the test of a destroyed object
    // later removes it through that same scene.
    object = engine::GameObject::Create("Ads");
    world.engine().scene().Adopt(object, nullptr);
    requester = object->AddComponent<ConsentFormRequester>();
  }

  // The returned function captures the fixture, so it must not outlive the test. The flag
  // describes the latest call only, which is enough because the tests also check the count.
  std::function<void()> CountingCallback() {
    return [this] {
      ++calls;
      calledOnMainThread = engine::Engine::Current().scheduler().Dispatcher().IsMainThread();
    };
  }

  // Steps frames, with real time between them for the SDK's thread, until `done` or the limit.
  bool StepUntil(const std::function<bool()>& done) {
    // The steady clock is unaffected by changes to the system time. The condition is tested before
    // the first sleep, so one that already holds returns true without stepping a frame.
    const auto giveUp = std::chrono::steady_clock::now() + kRealTimeLimit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      world.Step();
    }
    return true;
  }

  // Steps until the callback ran, checking that it ran in the first frame after `handlerEnded` held.
  void ExpectCallbackInTheFrameAfter(const std::function<bool()>& handlerEnded) {
    // The loop ends in one of three ways: the callback ran, the frame that had to bring it has
    // passed, or the time limit is over.
    const auto giveUp = std::chrono::steady_clock::now() + kRealTimeLimit;
    while (calls == 0 && std::chrono::steady_clock::now() < giveUp) {
      // Sampled before the step on purpose. If the handler had already finished here, the coming
      // frame has no excuse and must call back. Sampled after the step, the condition could become
      // true during the frame, and the check would wrongly demand a callback that is only due in
      // the next one.
      const bool ended = handlerEnded();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      world.Step();
      if (ended) {
        EXPECT_EQ(1, calls) << "the frame after the handler calls back";
        break;
      }
    }
    // Catches the time limit too, where the count is still 0. The assertion is fatal because the
    // checks after it mean nothing without a first call.
    ASSERT_EQ(1, calls);
    // Extra frames give a wrongly repeated callback the chance to show up in the count.
    world.StepFrames(5);
    EXPECT_EQ(1, calls) << "once";
    EXPECT_TRUE(calledOnMainThread);
  }

  // Declared first because members are built in order and the analytics capture needs the world.
  // Destruction runs in reverse, so the requester and its object are released while the world
  // still exists.
  TestWorld world;
  // Real time, as in the window: the SDK's thread answers between frames.
  const std::shared_ptr<platform::SdkClock> clock = platform::SdkClock::Steady();
  AnalyticsCapture analytics{world.analytics()};
  std::shared_ptr<engine::GameObject> object;
  std::shared_ptr<ConsentFormRequester> requester;
  // Atomic so that a callback arriving on the SDK's thread by mistake is still counted properly.
  std::atomic<int> calls{0};
  bool calledOnMainThread = false;
};

// The handlers called on the main thread itself: the callback still waits for the next frame.
TEST_F(ConsentFormRequesterTest, CallsBackInTheNextFrameNeverInsideAHandler) {
  struct HandlerCase {
    const char* name;
    std::function<void(ConsentFormRequester&)> handler;
  };
  const HandlerCase cases[] = {
      {"form dismissed", [](auto& r) { r.OnConsentFormDissmised(std::nullopt); }},
      {"form error",
       [](auto& r) {
         r.OnConsentFormDissmised(FormError{4, "Form broke."});
       }},
      {"update error",
       [](auto& r) {
         r.OnConsentInfoUpdated(FormError{7, "No update."});
       }},
  };
  for (const auto& handlerCase : cases) {
    SCOPED_TRACE(handlerCase.name);
    calls = 0;
    // The same requester serves the three cases in turn, so this also checks that a finished
    // request leaves it ready for another. The stalled SDK keeps its own answer from adding a
    // second call.
    requester->RequestConsent(std::make_shared<ConsentSdk>(Stalled(), std::nullopt, clock), CountingCallback());
    handlerCase.handler(*requester);
    EXPECT_EQ(0, calls) << "not inside the handler";
    world.Step();
    EXPECT_EQ(1, calls);
    // Further frames prove that the pending call was used up by the first one.
    world.StepFrames(3);
    EXPECT_EQ(1, calls);
  }
}

TEST_F(ConsentFormRequesterTest, NoFormNeededCallsBackOnceAfterTheSdkThreadAnswers) {
  auto settings = QuickSettings();
  settings.required = false;
  const auto sdk = std::make_shared<ConsentSdk>(settings, std::nullopt, clock);
  requester->RequestConsent(sdk, CountingCallback());
  // Two handlers return even without a form: the one for the update and the one for the form step,
  // which ends without showing anything.
  ExpectCallbackInTheFrameAfter([&] { return sdk->ReturnedCallbacks() == 2; });
  EXPECT_EQ(ConsentStatus::NotRequired, sdk->Status());
  EXPECT_FALSE(sdk->IsFormShowing());
  EXPECT_EQ(0u, analytics.Reports().size());
  EXPECT_EQ(0u, world.log().Count(engine::LogLevel::Error));
}

TEST_F(ConsentFormRequesterTest, UpdateErrorIsLoggedAndReportedAsUnhandledAndStillCallsBack) {
  const auto sdk = std::make_shared<ConsentSdk>(
      ConsentSdkSettings::LoadFile(ADDON_TEST_FIXTURES_DIR "/ads/consent/ad_networks.json"), std::nullopt, clock);
  requester->RequestConsent(sdk, CountingCallback());
  // Counts from the analytics report, not from the returned handler, because the report is made
  // while the handler is still running.
  ExpectCallbackInTheFrameAfter([&] { return analytics.Reports().size() == 1; });
  // The flag is set first, so the callback may come before the handler has reported.
  ASSERT_TRUE(StepUntil([&] { return sdk->ReturnedCallbacks() == 1; }));

  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "Consent servers unreachable."));
  const auto reports = analytics.Reports();
  ASSERT_EQ(1u, reports.size());
  EXPECT_EQ(AnalyticsReport::Kind::UnhandledException, reports[0].kind);
  EXPECT_EQ("Consent servers unreachable.", reports[0].detail);
  // Unknown shows that the failed update ended the request: one handler returned, where a form
  // step would have made it two.
  EXPECT_EQ(ConsentStatus::Unknown, sdk->Status()) << "no form step after a failed update";
}

TEST_F(ConsentFormRequesterTest, FormErrorIsLoggedAndReportedWithAStackTraceAndStillCallsBack) {
  auto settings = QuickSettings();
  settings.formError = FormError{4, "The form could not be loaded."};
  const auto sdk = std::make_shared<ConsentSdk>(settings, std::nullopt, clock);
  requester->RequestConsent(sdk, CountingCallback());
  ExpectCallbackInTheFrameAfter([&] { return analytics.Reports().size() == 1; });
  // The update succeeds here, so the second returned handler is the one that received the form's
  // error.
  ASSERT_TRUE(StepUntil([&] { return sdk->ReturnedCallbacks() == 2; }));

  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "The form could not be loaded."));
  const auto reports = analytics.Reports();
  ASSERT_EQ(1u, reports.size());
  EXPECT_EQ(AnalyticsReport::Kind::Error, reports[0].kind);
  EXPECT_EQ("The form could not be loaded.", reports[0].name);
  EXPECT_FALSE(reports[0].detail.empty()) << "the current stack as text";
}

TEST_F(ConsentFormRequesterTest, ShownFormWaitsForTheAnswerWhichIsRememberedForTheNextRun) {
  auto settings = QuickSettings();
  settings.formAnswer.reset();  // as in the window: only the user's answer dismisses the form
  const auto answerFile = world.dataDir() / "consent" / "answer.json";
  const auto sdk = std::make_shared<ConsentSdk>(settings, answerFile, clock);
  requester->RequestConsent(sdk, CountingCallback());
  ASSERT_TRUE(StepUntil([&] { return sdk->IsFormShowing(); }));
  world.StepFrames(10);
  EXPECT_EQ(0, calls) << "the form is still open";

  // The user refuses. The answer is an optional, so a stored false is different from no answer at
  // all.
  sdk->AnswerForm(false);
  ExpectCallbackInTheFrameAfter([&] { return sdk->ReturnedCallbacks() == 2; });
  EXPECT_EQ(std::optional<bool>(false), sdk->ConsentGiven());

  // A second SDK object on the same answer file plays the next start of the program. It only
  // updates its information and shows no form, so the status and the refusal can only come from
  // the file.
  ConsentSdk nextRun(settings, answerFile, clock);
  // Atomic because the SDK's thread writes it while the test polls. A failed update leaves it
  // false, and the wait then runs into the limit.
  std::atomic<bool> updated{false};
  nextRun.RequestConsentInfoUpdate({}, [&](const std::optional<FormError>& error) { updated = !error; });
  ASSERT_TRUE(StepUntil([&] { return updated.load(); }));
  EXPECT_EQ(ConsentStatus::Obtained, nextRun.Status());
  EXPECT_EQ(std::optional<bool>(false), nextRun.ConsentGiven());
}

TEST_F(ConsentFormRequesterTest, HeadlessFormAnswersByItself) {
  const auto sdk = std::make_shared<ConsentSdk>(QuickSettings(), std::nullopt, clock);
  requester->RequestConsent(sdk, CountingCallback());
  ExpectCallbackInTheFrameAfter([&] { return sdk->ReturnedCallbacks() == 2; });
  EXPECT_EQ(ConsentStatus::Obtained, sdk->Status());
  EXPECT_EQ(std::optional<bool>(true), sdk->ConsentGiven());
}

TEST_F(ConsentFormRequesterTest, AnswerAfterTheFacadesObjectIsGoneCallsNothing) {
  const auto sdk = std::make_shared<ConsentSdk>(QuickSettings(), std::nullopt, clock);
  requester->RequestConsent(sdk, CountingCallback());
  // Destroying the object is not enough: the fixture's own pointers would keep the requester
  // alive, so they are dropped as well before waiting for the SDK's answer.
  world.engine().scene().Destroy(*object);
  world.Step();
  requester.reset();
  object.reset();
  // Only the update handler returns, since nobody is left to ask for the form.
  ASSERT_TRUE(StepUntil([&] { return sdk->ReturnedCallbacks() == 1; }));
  world.StepFrames(5);
  EXPECT_EQ(0, calls);
}

TEST(ConsentSdkSettingsTest, ReadsTheFixtureAndTheShippedFile) {
  const auto fixture = ConsentSdkSettings::LoadFile(ADDON_TEST_FIXTURES_DIR "/ads/consent/ad_networks.json");
  EXPECT_FALSE(fixture.required);
  // The fatal check guards the dereference on the next line.
  ASSERT_TRUE(fixture.updateError.has_value());
  EXPECT_EQ(7, fixture.updateError->errorCode);
  ASSERT_TRUE(fixture.formError.has_value());
  EXPECT_EQ("The form could not be loaded.", fixture.formError->message);
  EXPECT_FALSE(fixture.formAnswer.has_value());
  EXPECT_FALSE(fixture.consentGiven);

  // The shipped settings must ask for consent and must not carry one of the simulated errors that
  // the fixture contains.
  const auto shipped = ConsentSdkSettings::LoadFile(ADDON_SOURCE_CONTENT_DIR "/settings/ad_networks.json");
  EXPECT_TRUE(shipped.required);
  EXPECT_FALSE(shipped.updateError.has_value());
  EXPECT_FALSE(shipped.formError.has_value());
}

}  // namespace
}  // namespace ads_test
