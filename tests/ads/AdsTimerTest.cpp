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
  const AdsTimer timer(5);
  EXPECT_TRUE(timer.IsTimerEnd());
}

TEST_F(AdsTimerTest, RunsForItsDelayOfUnscaledTime) {
  AdsTimer timer(5);
  timer.StartTimer();
  EXPECT_FALSE(timer.IsTimerEnd());
  world.StepFor(4.9);
  EXPECT_FALSE(timer.IsTimerEnd());
  world.StepFor(0.1 + TestWorld::kFrameSeconds);
  EXPECT_TRUE(timer.IsTimerEnd());
}

TEST_F(AdsTimerTest, StartingAgainRestartsFromFull) {
  AdsTimer timer(5);
  timer.StartTimer();
  world.StepFor(3);
  timer.StartTimer();
  world.StepFor(3);
  EXPECT_FALSE(timer.IsTimerEnd()) << "the first cool-down's end no longer counts";
  world.StepFor(2 + TestWorld::kFrameSeconds);
  EXPECT_TRUE(timer.IsTimerEnd());
}

TEST_F(AdsTimerTest, NoDelayMeansNoCoolDown) {
  AdsTimer timer(0);
  timer.StartTimer();
  EXPECT_TRUE(timer.IsTimerEnd());
}

TEST(AdsTimerLimitTest, RefusesDelaysItCannotCount) {
  for (const float seconds : {-0.001f, std::numeric_limits<float>::quiet_NaN(), 2147484.0f,
                              std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(seconds);
    EXPECT_THROW(AdsTimer{seconds}, std::invalid_argument);
  }
  EXPECT_NO_THROW(AdsTimer{2147483.0f});
}

}  // namespace
}  // namespace ads_test
