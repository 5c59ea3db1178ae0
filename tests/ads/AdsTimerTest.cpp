/*
 * Checks the cool-down timer against a world clock that the tests step by hand while scaled time
 * stands still. Where a delay has to pass, a test starts the timer, steps the world to just before
 * or just after the expected end and asks IsTimerEnd. The last test needs no world, since it
 * exercises only the range the constructor accepts.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "ads/AdsTimer.h"
#include "support/TestWorld.h"

namespace ads_test {
namespace {

using Assets::Scripts::AD::AdsTimer;

class AdsTimerTest : public ::testing::Test {
 protected:
  // The cool-down runs on unscaled time: the facade stops the game clock while an ad shows.
  AdsTimerTest() { world.SetTimeScale(0); }

  TestWorld world;
};

TEST_F(AdsTimerTest, HasEndedBeforeItWasEverStarted) {
  const AdsTimer timer(engine::Seconds(5));
  EXPECT_TRUE(timer.IsTimerEnd());
}

TEST_F(AdsTimerTest, RunsForItsDelayOfUnscaledTime) {
  AdsTimer timer(engine::Seconds(5));
  timer.StartTimer();
  EXPECT_FALSE(timer.IsTimerEnd());
  world.StepFor(4.9);
  EXPECT_FALSE(timer.IsTimerEnd());
  // 4.9 + 0.1 lands on the 5 s delay itself; the extra frame keeps the result from hanging on
  // rounding in the steps.
  world.StepFor(0.1 + TestWorld::kFrameSeconds);
  EXPECT_TRUE(timer.IsTimerEnd());
}

TEST_F(AdsTimerTest, StartingAgainRestartsFromFull) {
  AdsTimer timer(engine::Seconds(5));
  timer.StartTimer();
  world.StepFor(3);
  timer.StartTimer();
  // 6 s after the first start but only 3 s after the second, so a timer still counting from the
  // first would have ended.
  world.StepFor(3);
  EXPECT_FALSE(timer.IsTimerEnd()) << "the first cool-down's end no longer counts";
  world.StepFor(2 + TestWorld::kFrameSeconds);
  EXPECT_TRUE(timer.IsTimerEnd());
}

TEST_F(AdsTimerTest, NoDelayMeansNoCoolDown) {
  AdsTimer timer(engine::Seconds(0));
  timer.StartTimer();
  EXPECT_TRUE(timer.IsTimerEnd());
}

TEST(AdsTimerLimitTest, RefusesDelaysItCannotCount) {
  // NaN needs its own case because every ordered comparison with it is false.
  for (const double seconds :
       {-0.001, std::numeric_limits<double>::quiet_NaN(), 2147483.001, std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(seconds);
    EXPECT_THROW(AdsTimer{engine::Seconds(seconds)}, std::invalid_argument);
  }
  EXPECT_NO_THROW(AdsTimer{engine::Seconds(2147483)});
}

}  // namespace
}  // namespace ads_test
