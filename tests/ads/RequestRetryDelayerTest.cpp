/*
 * Measures the back-off that RequestRetryDelayer puts between load attempts. A wait lasts two to
 * the power of the attempt number in seconds, and the number stops growing at the given maximum
 * until Reset starts it over. Most tests step a world whose game clock stands still and read the
 * unscaled time; the longest wait is checked by moving the scheduler's clock by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <exception>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "ads/RequestRetryDelayer.h"
#include "engine/async/FrameScheduler.h"
#include "support/AdsTimeTestSupport.h"

namespace ads_test {
namespace {

using Assets::Scripts::AD::RequestRetryDelayer;

class RequestRetryDelayerTest : public ::testing::Test {
 protected:
  // The back-off runs on unscaled time: a stopped game clock, as while an ad shows, must not hold it.
  RequestRetryDelayerTest() { world.SetTimeScale(0); }

  // The waits run one after another, and starting one counts an attempt, so the result depends on
  // what the delayer has done before.
  std::vector<double> MeasureWaits(RequestRetryDelayer& delayer, int count) {
    std::vector<double> seconds;
    for (int i = 0; i < count; ++i) seconds.push_back(UnscaledSecondsUntilDone(world, delayer.Wait()));
    return seconds;
  }

  static void ExpectWaits(const std::vector<double>& measured, const std::vector<double>& expected) {
    ASSERT_EQ(measured.size(), expected.size());
    // A wait can end only on a frame, so it may be off by up to one frame's length.
    for (std::size_t i = 0; i < expected.size(); ++i)
      EXPECT_NEAR(measured[i], expected[i], TestWorld::kFrameSeconds) << "wait " << i + 1;
  }

  TestWorld world;
};

TEST_F(RequestRetryDelayerTest, DoublesUpToItsMaximumAndStartsOverAfterReset) {
  RequestRetryDelayer delayer(3);
  // With a maximum of 3 the exponents are 1, 2, 3, 3, 3.
  ExpectWaits(MeasureWaits(delayer, 5), {2, 4, 8, 8, 8});

  delayer.Reset();
  ExpectWaits(MeasureWaits(delayer, 2), {2, 4});
}

TEST_F(RequestRetryDelayerTest, MaximumZeroWaitsOneSecondEveryTime) {
  // The exponent is held at 0 from the first attempt, and two to the power of 0 is 1.
  RequestRetryDelayer delayer(0);
  ExpectWaits(MeasureWaits(delayer, 3), {1, 1, 1});
}

TEST_F(RequestRetryDelayerTest, ResetDuringAWaitLeavesThatWaitAlone) {
  RequestRetryDelayer delayer(3);
  // Nobody awaits this first wait, but it still counts as an attempt, so the second one lasts 4 s.
  // Reset then affects only the waits started after it, which begin at 2 s again.
  delayer.Wait().Forget();
  const engine::Task<> second = delayer.Wait();
  delayer.Reset();
  EXPECT_NEAR(UnscaledSecondsUntilDone(world, second), 4, TestWorld::kFrameSeconds);
  ExpectWaits(MeasureWaits(delayer, 1), {2});
}

TEST_F(RequestRetryDelayerTest, StartedOffTheMainThreadFailsLoudly) {
  RequestRetryDelayer delayer(3);
  std::optional<engine::Task<>> wait;
  // The call itself must not throw, as an exception leaving a thread's function ends the program.
  // The error is kept in the task instead.
  std::thread sdkThread([&] { wait.emplace(delayer.Wait()); });
  sdkThread.join();

  ASSERT_TRUE(wait->IsCompleted());
  // The coroutine holds its parameters by reference, so the task and the error must outlive it.
  // The awaited task is already complete, so the error is set without stepping a frame.
  auto observe = [](const engine::Task<>& task, std::exception_ptr& error) -> engine::Task<> {
    try {
      co_await task;
    } catch (...) {
      error = std::current_exception();
    }
  };
  std::exception_ptr error;
  const engine::Task<> observer = observe(*wait, error);
  ASSERT_TRUE(error);
  EXPECT_THROW(std::rethrow_exception(error), std::logic_error);
}

TEST(RequestRetryDelayerLimitTest, RefusesAMaximumWhoseDelayOverflowsThirtyTwoBits) {
  EXPECT_NO_THROW(RequestRetryDelayer(RequestRetryDelayer::kLargestMaxRetryAttempt));
  // In milliseconds 2^21 s is 2,097,152,000, which fits a signed 32-bit number, while 2^22 s is
  // 4,194,304,000 and does not.
  EXPECT_THROW(RequestRetryDelayer(22), std::out_of_range);
  EXPECT_THROW(RequestRetryDelayer(-1), std::out_of_range);
}

// 2^21 s is far beyond what frame-by-frame stepping reaches, so this drives the scheduler's clock itself.
TEST(RequestRetryDelayerLimitTest, TheLongestBackOffLastsItsFullTwoToTheTwentyFirstSeconds) {
  TestWorld world;
  engine::FrameScheduler& scheduler = world.engine().scheduler();
  RequestRetryDelayer delayer(RequestRetryDelayer::kLargestMaxRetryAttempt);
  engine::Seconds now{0};
  const engine::Seconds longest{std::ldexp(1.0, RequestRetryDelayer::kLargestMaxRetryAttempt)};

  // Uses up the shorter waits, attempts 1 to 20, so that the next one has the largest exponent.
  // Each jump is as long as the longest wait and therefore ends any shorter one in a single frame.
  for (int attempt = 1; attempt < RequestRetryDelayer::kLargestMaxRetryAttempt; ++attempt) {
    const engine::Task<> wait = delayer.Wait();
    now += longest;
    scheduler.BeginFrame(now, now);
    scheduler.RunContinuations();
    ASSERT_TRUE(wait.IsCompleted()) << "attempt " << attempt;
  }

  // The first round reaches the maximum, the second shows that the delay stays there. A frame 1 ms
  // early must leave the wait pending and a frame at the exact end must complete it.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const engine::Seconds start = now;
    const engine::Task<> wait = delayer.Wait();
    scheduler.BeginFrame(start + longest - engine::Seconds(0.001), start + longest - engine::Seconds(0.001));
    scheduler.RunContinuations();
    EXPECT_FALSE(wait.IsCompleted()) << "a wrapped-around count would have ended at once";
    now = start + longest;
    scheduler.BeginFrame(now, now);
    scheduler.RunContinuations();
    EXPECT_TRUE(wait.IsCompleted());
  }
}

}  // namespace
}  // namespace ads_test
