/*
 * Drives a test world with made-up frame times and checks the engine clock and the delayed calls
 * that depend on it. Stepping the world advances the clock, and a probe object or a scheduled
 * callback notes what it reads at that moment. Unscaled time follows the capped frame times, while
 * scaled time is multiplied by the time scale and decides when an Invoke is due. Time is read
 * through static functions, so a TestWorld must be alive when it is asked for.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "engine/runtime/RunningEngine.h"
#include "engine/time/GameClock.h"
#include "support/CoreTestSupport.h"
#include "support/TestWorld.h"

namespace core_test {
namespace {

using Callback = Probe::Callback;
using engine::Seconds;

// Frame times that add up exactly in binary, so sums can be compared without a tolerance.
constexpr double kQuarter = 0.25;

struct Readings {
  double deltaTime;
  double unscaledDeltaTime;
};

// Steps `frames` frames of `frameSeconds` and returns what an Update saw of the clock in each.
std::vector<Readings> ReadingsOfUpdates(TestWorld& world, int frames, double frameSeconds) {
  std::vector<Readings> seen;
  auto object = MakeObject("Clockwatcher", nullptr);
  // The callback holds a reference to the local `seen`, so the object must stop updating before
  // this function returns.
  AddProbe(*object, "clock")->When(Callback::Update, [&](Probe&) {
    seen.push_back({engine::Time::DeltaTime().count(), engine::Time::UnscaledDeltaTime().count()});
  });
  world.engine().scene().Adopt(object, nullptr);
  world.StepFrames(frames, frameSeconds);
  engine::Destroy(object);
  // A frame of zero seconds after Destroy adds nothing to the clock, so the totals the caller
  // checks stay at `frames` times `frameSeconds`.
  world.Step(0);
  return seen;
}

TEST(TimeTest, ScaledTimeFollowsTheTimeScaleAndUnscaledTimeDoesNot) {
  struct Case {
    float scale;
    float effective;
  };
  // A negative scale counts as 0, so time can stand still but not run backwards.
  for (const Case c : {Case{1, 1}, Case{0.5f, 0.5f}, Case{2, 2}, Case{0, 0}, Case{-1, 0}}) {
    SCOPED_TRACE(c.scale);
    // A new world per case starts the clock at zero, which the totals below rely on. At scale 2,
    // four frames of 0.25 s give 2 s of game time and 1 s unscaled.
    TestWorld world;
    world.SetTimeScale(c.scale);
    EXPECT_EQ(engine::Time::TimeScale(), c.effective);

    const auto seen = ReadingsOfUpdates(world, 4, kQuarter);
    ASSERT_EQ(seen.size(), 4u);
    for (const Readings& frame : seen) {
      EXPECT_EQ(frame.deltaTime, kQuarter * c.effective);
      EXPECT_EQ(frame.unscaledDeltaTime, kQuarter);
    }
    EXPECT_EQ(engine::Time::GameTime().count(), 4 * kQuarter * c.effective);
    EXPECT_EQ(engine::Time::UnscaledTime().count(), 4 * kQuarter);
  }
}

// One stall must not make a single frame jump ahead, and a clock going backwards makes no frame time.
TEST(TimeTest, FrameTimeIsCappedAndNeverNegative) {
  const double cap = engine::GameClock::kMaxDeltaTime.count();
  struct Case {
    double elapsed;
    double counted;
  };
  // The cap itself must pass unchanged, and 5 s must come out as the cap.
  for (const Case c : {Case{5.0, cap}, Case{cap, cap}, Case{0.1, 0.1}, Case{-0.5, 0}}) {
    SCOPED_TRACE(c.elapsed);
    TestWorld world;
    // Half speed shows the order of the steps: the frame is capped first and then scaled, so a 5 s
    // stall gives half the cap.
    world.SetTimeScale(0.5f);
    world.Step(c.elapsed);
    // Values such as 0.1 are not exact in binary, so these checks allow the tiny rounding error
    // that the quarter-second tests avoid.
    EXPECT_DOUBLE_EQ(engine::Time::UnscaledDeltaTime().count(), c.counted);
    EXPECT_DOUBLE_EQ(engine::Time::DeltaTime().count(), 0.5 * c.counted);
    EXPECT_DOUBLE_EQ(engine::Time::UnscaledTime().count(), c.counted);
    EXPECT_DOUBLE_EQ(engine::Time::GameTime().count(), 0.5 * c.counted);
  }
}

class InvokeTest : public ::testing::Test {
 protected:
  // Also called by hand in the last test, to put a new object and probe in place of the destroyed
  // ones in the same world.
  void SetUp() override {
    object = MakeObject("Invoker", nullptr, {"I"});
    world.engine().scene().Adopt(object, nullptr);
    probe = object->GetComponent<Probe>();
  }

  // Schedules a callback that notes the unscaled time at which it ran.
  void InvokeAfter(Seconds delay) {
    probe->Invoke([this] { ranAt = engine::Time::UnscaledTime().count(); }, delay);
  }

  // Declared before the pointers into it, so it is destroyed after they are released.
  TestWorld world;
  std::shared_ptr<engine::GameObject> object;
  std::shared_ptr<Probe> probe;
  std::optional<double> ranAt;
};

TEST_F(InvokeTest, RunsAfterItsDelayOfScaledTime) {
  struct Case {
    float scale;
    double ranAtUnscaled;
  };
  // One scaled second lasts 1 / scale unscaled seconds: 2 s at half speed and a single 0.25 s
  // frame at scale 4. The 3 s stepped below are enough for the slowest case.
  for (const Case c : {Case{1, 1.0}, Case{0.5f, 2.0}, Case{4, 0.25}}) {
    SCOPED_TRACE(c.scale);
    ranAt.reset();
    world.SetTimeScale(c.scale);
    // The world is shared by the cases and its clock keeps running, so the time is measured from
    // here and not from zero.
    const double start = engine::Time::UnscaledTime().count();
    InvokeAfter(Seconds(1));
    world.StepFor(3, kQuarter);
    ASSERT_TRUE(ranAt.has_value());
    EXPECT_EQ(*ranAt - start, c.ranAtUnscaled);
  }
}

TEST_F(InvokeTest, StandsStillWhileTheTimeScaleIsZero) {
  InvokeAfter(Seconds(0.5));
  world.SetTimeScale(0);
  world.StepFor(10, kQuarter);
  EXPECT_FALSE(ranAt.has_value());

  world.SetTimeScale(1);
  world.StepFor(0.25, kQuarter);
  EXPECT_FALSE(ranAt.has_value());
  world.StepFor(0.25, kQuarter);
  // Ten seconds at scale 0 add nothing to the delay, and then two frames of 0.25 s make up the 0.5
  // s. The unscaled clock counts them all and reads 10.5. An empty optional would compare unequal.
  EXPECT_EQ(ranAt, 10.5);
}

TEST_F(InvokeTest, DoesNotRunForADestroyedComponent) {
  struct Case {
    const char* destroyed;
    std::function<void()> destroy;
  };
  const Case cases[] = {
      {"the component", [this] { engine::Destroy(probe); }},
      {"its object", [this] { engine::Destroy(object); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.destroyed);
    InvokeAfter(Seconds(0.5));
    c.destroy();
    // Two seconds are four times the delay, so a call that was still pending would have run by
    // now.
    world.StepFor(2, kQuarter);
    EXPECT_FALSE(ranAt.has_value());
    SetUp();
  }
  // A callback that is merely dropped logs nothing, so an exception here would mean the call was
  // attempted and failed.
  EXPECT_EQ(world.log().Count(engine::LogLevel::Exception), 0u);
}

}  // namespace
}  // namespace core_test
