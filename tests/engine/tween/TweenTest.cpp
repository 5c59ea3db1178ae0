/*
 * Steps a test world through fixed frame times to check a local-position tween, and evaluates the
 * easing curves directly at and around their ends. Each tween test starts a move of one scene
 * object from kFrom to kTo, advances the world, then reads the object's position, the handle's
 * state, the completion count and, in places, how many tweens the engine still holds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/runtime/RunningEngine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "support/TestWorld.h"

namespace core_test {
namespace {

using engine::Ease;
using engine::Seconds;
using engine::Vector3;

// Frame times that add up exactly in binary, so a tween's end can be hit on the frame.
constexpr double kEighth = 0.125;

void ExpectAlmostEqual(Vector3 actual, Vector3 expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.z, expected.z);
}

class TweenTest : public ::testing::Test {
 protected:
  // Starting points whose differences to the targets do not come out exact in float arithmetic.
  static constexpr Vector3 kFrom{0.1f, 3.3f, -7.7f};
  // From plus the rounded difference need not give back the target, so the EXPECT_EQ checks
  // against kTo pass only if the last frame lands on the target itself.
  static constexpr Vector3 kTo{0.7f, -1.9f, 12.34f};

  void SetUp() override {
    mover = engine::GameObject::Create("Mover");
    mover->transform().localPosition = kFrom;
    world.engine().scene().Adopt(mover, nullptr);
  }

  // The callback counts into the fixture, so a test that starts several tweens has to reset
  // completions and the position before each, as the loop over the eases does.
  engine::TweenHandle Move(Seconds duration) {
    auto tween = engine::Tweens::MoveLocal(mover->transform(), kTo, duration);
    tween->OnComplete([this] { ++completions; });
    return tween;
  }
  Vector3 position() const { return mover->transform().localPosition; }

  TestWorld world;
  std::shared_ptr<engine::GameObject> mover;
  int completions = 0;
};

TEST_F(TweenTest, ReachesTheTargetExactlyAtTheDurationAndCompletesOnce) {
  // OutBack and InOutElastic overshoot the target on their way, so landing on it exactly is not a
  // matter of approaching it from one side.
  for (const Ease ease : {engine::kDefaultEase, Ease::Linear, Ease::OutBack, Ease::InOutElastic}) {
    SCOPED_TRACE(static_cast<int>(ease));
    mover->transform().localPosition = kFrom;
    completions = 0;
    auto tween = Move(Seconds(0.5));
    tween->SetEase(ease);
    // Three frames make 0.375 of the 0.5 seconds; the fourth reaches 0.5 with no rounding.
    world.StepFrames(3, kEighth);
    EXPECT_TRUE(tween->IsPlaying());
    EXPECT_NE(position(), kTo);
    EXPECT_EQ(completions, 0);

    world.Step(kEighth);
    EXPECT_EQ(position(), kTo);
    EXPECT_TRUE(tween->IsComplete());
    EXPECT_FALSE(tween->IsPlaying());
    EXPECT_EQ(completions, 1);

    world.StepFrames(8, kEighth);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(position(), kTo);
    EXPECT_EQ(world.engine().tweens().ActiveCount(), 0u);
  }
}

TEST_F(TweenTest, EasesOutQuadraticallyUnlessToldOtherwise) {
  Move(Seconds(1));
  for (int frame = 1; frame <= 3; ++frame) {
    world.Step(0.25);
    const float t = 0.25f * static_cast<float>(frame);
    SCOPED_TRACE(t);
    // The eased progress is 0.4375, 0.75 and 0.9375 for the three frames. The formula here may
    // round differently from the engine's, hence the comparison within a few units in the last
    // place.
    ExpectAlmostEqual(position(), Vector3::LerpUnclamped(kFrom, kTo, 1 - (1 - t) * (1 - t)));
  }
}

TEST_F(TweenTest, TweenOnADestroyedTransformStopsWithoutCompleting) {
  auto tween = Move(Seconds(1));
  world.Step(0.25);
  engine::Destroy(mover);
  world.Step(0.25);  // still moves in the frame of the Destroy call: the object lives until the frame's end
  const Vector3 left = position();
  world.StepFrames(8, 0.25);
  // The fixture's shared pointer keeps the destroyed object in memory, so its position can still
  // be read.
  EXPECT_EQ(position(), left);
  EXPECT_FALSE(tween->IsPlaying());
  EXPECT_FALSE(tween->IsComplete());
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(world.engine().tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, AKilledTweenLeavesTheTransformWhereItStoodAndNeverCompletes) {
  auto tween = Move(Seconds(1));
  world.Step(0.25);
  tween->Kill();
  const Vector3 left = position();
  // Shows that the tween had been moving, so its stillness later comes from the kill.
  EXPECT_NE(left, kFrom);
  mover->transform().localPosition = kFrom;  // taken over by someone else: the killed tween writes no more
  world.StepFrames(8, 0.25);
  EXPECT_EQ(position(), kFrom);
  EXPECT_FALSE(tween->IsPlaying());
  EXPECT_FALSE(tween->IsComplete());
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(world.engine().tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, StandsStillWhileTheTimeScaleIsZero) {
  auto tween = Move(Seconds(1));
  world.Step(0.25);
  const Vector3 paused = position();
  world.SetTimeScale(0);
  // This is longer than the 0.75 seconds left, so a tween that ignored the time scale would have
  // finished.
  world.StepFor(5, 0.25);
  EXPECT_EQ(position(), paused);
  EXPECT_TRUE(tween->IsPlaying());

  world.SetTimeScale(1);
  world.StepFrames(3, 0.25);
  EXPECT_EQ(position(), kTo);
  EXPECT_EQ(completions, 1);
}

// Each curve meets its ends continuously, so no tween jumps on its first or last frame.
TEST(EaseTest, EveryCurveRunsFromZeroToOne) {
  constexpr float kNearEnd = 1e-6f;
  // Walks the enum by value, so a new curve is covered only if its value lies between these two.
  for (int index = static_cast<int>(Ease::Linear); index <= static_cast<int>(Ease::InOutBounce); ++index) {
    const Ease ease = static_cast<Ease>(index);
    SCOPED_TRACE(index);
    EXPECT_EQ(engine::Evaluate(ease, 0), 0);
    EXPECT_EQ(engine::Evaluate(ease, 1), 1);
    EXPECT_NEAR(engine::Evaluate(ease, kNearEnd), 0, 0.01);
    EXPECT_NEAR(engine::Evaluate(ease, 1 - kNearEnd), 1, 0.01);
    EXPECT_EQ(engine::Evaluate(ease, -0.5f), 0);
    EXPECT_EQ(engine::Evaluate(ease, 1.5f), 1);
  }
}

}  // namespace
}  // namespace core_test
