/*
 * Checks when work posted to an SdkThread comes due under the two kinds of SdkClock. With a clock
 * that follows the engine, work waits for world.Step to move virtual time past its delay, runs on
 * the SDK thread, and can post its result to the main thread's dispatcher within that same frame.
 * With the steady clock, real time alone is enough.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "engine/async/MainThreadDispatcher.h"
#include "platform/SdkClock.h"
#include "platform/SdkThread.h"
#include "support/TestWorld.h"

namespace ads_test {
namespace {

using std::chrono::milliseconds;

// Seconds of virtual time in one step. The 120 ms delay below lies between two frames, 0.10 s, and
// three, 0.15 s.
constexpr double kFrame = 0.05;

// How long the test really sleeps around its frames. Three pauses of 70 ms make 210 ms, more than
// the 120 ms delay, before the third frame begins.
struct PacingCase {
  const char* name;
  milliseconds pauseBetweenFrames;
};
void PrintTo(const PacingCase& pacing, std::ostream* out) { *out << pacing.name; }

// Following the engine, an SDK thread's work comes due on virtual time alone: a paced run and a fast one
// see it in the same frame.
class EngineSdkClockTest : public ::testing::TestWithParam<PacingCase> {
 protected:
  engine::MainThreadDispatcher& MainThread() { return world.engine().scheduler().Dispatcher(); }
  double UnscaledNow() { return world.engine().clock().unscaledTime().count(); }

  // The order of these members matters: the clock is made from the world's engine and the thread
  // from the clock, and they are destroyed in reverse, the thread first.
  TestWorld world;
  const std::shared_ptr<platform::SdkClock> clock = platform::SdkClock::FollowEngine(world.engine());
  platform::SdkThread thread{clock, "test SDK work"};
};

TEST_P(EngineSdkClockTest, WorkRunsOnItsThreadInTheFrameItComesDueAndHandsOverInThatFrame) {
  // Atomic because the SDK thread writes it while the test's thread reads it. The optional times
  // are written by callbacks handed to the main thread and need no such care.
  std::atomic<bool> ranAtOnce{false};
  std::optional<double> atOnceHandedOverAt;
  thread.Post(milliseconds(0), [&] {
    ranAtOnce = true;
    MainThread().Post([&] { atOnceHandedOverAt = UnscaledNow(); });
  });
  std::atomic<bool> ran{false};
  std::atomic<bool> ranOnSdkThread{false};
  std::optional<double> handedOverAt;
  thread.Post(milliseconds(120), [&] {
    ranOnSdkThread = thread.IsCurrent();
    ran = true;
    MainThread().Post([&] { handedOverAt = UnscaledNow(); });
  });
  std::this_thread::sleep_for(GetParam().pauseBetweenFrames);
  EXPECT_FALSE(ranAtOnce) << "work waits for a frame to begin, even work due at once";
  for (int frame = 1; frame <= 2; ++frame) {
    world.Step(kFrame);
    std::this_thread::sleep_for(GetParam().pauseBetweenFrames);
  }
  EXPECT_EQ(atOnceHandedOverAt, std::optional(kFrame));
  EXPECT_FALSE(ran) << "real time alone brings nothing due";
  world.Step(kFrame);
  EXPECT_TRUE(ranOnSdkThread);
  ASSERT_TRUE(handedOverAt.has_value()) << "the hand-off reaches the frame the work came due in";
  // Compared with a tolerance, as adding 0.05 three times may differ from the product in the last
  // bits.
  EXPECT_DOUBLE_EQ(*handedOverAt, 3 * kFrame);
}

INSTANTIATE_TEST_SUITE_P(SdkClock, EngineSdkClockTest,
                         ::testing::Values(PacingCase{"BackToBack", milliseconds(0)},
                                           PacingCase{"PausedPastTheDelay", milliseconds(70)}),
                         [](const auto& named) { return std::string(named.param.name); });

// The three counts come from work the first thread posts to itself, work it posts to the second
// thread, and a direct hand-off. One Step must see them all, so the frame has to wait for due work
// that appears while it is already waiting.
TEST(EngineSdkClockChainTest, WorkThatDueWorkPostsForNoLaterRunsBeforeTheFrameGoesOn) {
  TestWorld world;
  const auto clock = platform::SdkClock::FollowEngine(world.engine());
  platform::SdkThread first(clock, "first SDK");
  platform::SdkThread second(clock, "second SDK");
  auto& mainThread = world.engine().scheduler().Dispatcher();
  int handedOver = 0;
  first.Post(milliseconds(0), [&] {
    first.Post(milliseconds(0), [&] { mainThread.Post([&] { ++handedOver; }); });
    second.Post(milliseconds(0), [&] { mainThread.Post([&] { ++handedOver; }); });
    mainThread.Post([&] { ++handedOver; });
  });
  world.Step(kFrame);
  EXPECT_EQ(handedOver, 3);
}

// The world is never stepped here, so only the passing of real time can bring the work due.
TEST(SteadySdkClockTest, WorkComesDueInRealTimeWithoutAnyFrame) {
  TestWorld world;
  platform::SdkThread thread(platform::SdkClock::Steady(), "test SDK work");
  std::atomic<bool> ran{false};
  thread.Post(milliseconds(5), [&] { ran = true; });
  // An upper limit for the polling below, so that work that never runs fails the test instead of
  // hanging it.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!ran && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(milliseconds(1));
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace ads_test
