/*
 * Drives a snake through simulated frames and checks when it steps, how keys turn it, how it grows
 * and shrinks, how timed effects end and what ends its round. Each test builds its own SnakeField,
 * adds a snake to it and moves time on by hand through field.world(), so the frame lengths written
 * in a test decide which frame a step falls in. Keys go in through Press, and the direction they
 * set is used by the next step that comes due. The table tests take their rows from the
 * INSTANTIATE_TEST_SUITE_P that follows them, and new cases belong there.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/diagnostics/Log.h"
#include "support/SnakeField.h"

namespace {

using engine::KeyCode;
using engine::Seconds;
using engine::Vector2;
using engine::Vector3;

// One row of the timing table. The name becomes part of the test's name, so it must be unique
// within the table and hold only letters, digits and underscores, or GoogleTest refuses it.
struct StepRow {
  const char* name;
  double interval;
  double frame;
  // One entry for each frame to run, so the length of the list also sets how many frames the test
  // takes.
  std::vector<float> headXAfterEachFrame;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of the row type. Without it a failure would show the row as raw bytes.
void PrintTo(const StepRow& row, std::ostream* stream) { *stream << row.name; }

class SnakeStepTiming : public ::testing::TestWithParam<StepRow> {};

TEST_P(SnakeStepTiming, StepsWhenTheIntervalHasPassedAndDropsTheRest) {
  const StepRow& row = GetParam();
  SnakeField field;
  auto snake = field.AddSnake({0, 0}, Seconds(row.interval));
  std::vector<float> xs;
  for (std::size_t i = 0; i < row.headXAfterEachFrame.size(); ++i) {
    field.world().Step(row.frame);
    // Recorded after every frame, so that a step in the wrong frame shows even when the total
    // comes out right.
    xs.push_back(snake->snakeHead->position().x);
  }
  // Exact comparison of floats holds here because the head moves by whole cells.
  EXPECT_EQ(xs, row.headXAfterEachFrame);
}

// The last row also tells dropping from carrying over: 0.125, 0.25 and 0.375 reach 0.3 in the
// third frame, and from 0 again in the sixth. With the spare 0.075 kept, the fifth frame would
// already step, at 0.325. The row with equal times uses 0.25, which a double holds exactly, so it
// pins that reaching the interval is enough.
INSTANTIATE_TEST_SUITE_P(Rows, SnakeStepTiming,
                         ::testing::Values(
                             // 0.15 < 0.2, 0.30 ≥ 0.2 and back to 0: carried over, the third frame would step too.
                             StepRow{"EverySecondFrame", 0.2, 0.15, {0, 1, 1, 2, 2, 3}},
                             StepRow{"EveryFrameWhenTheFrameIsLonger", 0.2, 0.25, {1, 2, 3}},
                             StepRow{"ExactlyTheInterval", 0.25, 0.25, {1, 2, 3}},
                             StepRow{"EveryThirdFrame", 0.3, 0.125, {0, 0, 1, 1, 1, 2}}),
                         [](const auto& row) { return std::string(row.param.name); });

struct KeyRow {
  const char* name;
  std::vector<std::vector<KeyCode>> frames;  // keys going down in each frame, before any step
  Vector2 expected;
};

void PrintTo(const KeyRow& row, std::ostream* stream) { *stream << row.name; }

class SnakeKeys : public ::testing::TestWithParam<KeyRow> {};

// With ten seconds between steps the snake never moves here, so what is seen is the work of the
// keys alone. Press runs the frame that reads them, which is why the direction can be checked
// straight after it.
TEST_P(SnakeKeys, TestsTheKeysInTheirOrderAgainstTheCurrentDirection) {
  const KeyRow& row = GetParam();
  SnakeField field;
  auto snake = field.AddSnake({0, 0}, Seconds(10));
  field.world().Step();
  for (const auto& keys : row.frames) field.Press(keys);
  EXPECT_EQ(snake->direction, row.expected);
  EXPECT_EQ(snake->snakeHead->position(), Vector3(0, 0)) << "no step was due";
}

// The snake starts facing right, (1, 0). Up is tested before down and down before left, whatever
// the order in the row, and one key at most turns the snake in a frame: with A and S together, a
// second turn would leave it facing left, not down. A key is blocked against the direction last
// set, not the last step made, so W and then A reach (-1, 0) without a step between them. In
// HeldKeyCountsOnce, a W that still counted in the third frame would win over D and keep the snake
// facing up.
INSTANTIATE_TEST_SUITE_P(
    Rows, SnakeKeys,
    ::testing::Values(KeyRow{"ReverseAloneDoesNothing", {{KeyCode::A}}, {1, 0}},
                      KeyRow{"UpThenLeftInALaterFrameTurnsBack", {{KeyCode::W}, {KeyCode::A}}, {-1, 0}},
                      KeyRow{"UpAndDownInOneFrameUpWins", {{KeyCode::W, KeyCode::S}}, {0, 1}},
                      KeyRow{"DownAndLeftInOneFrameDownWins", {{KeyCode::A, KeyCode::S}}, {0, -1}},
                      KeyRow{"BlockedKeyLetsTheNextOneAct", {{KeyCode::S}, {KeyCode::W, KeyCode::A}}, {-1, 0}},
                      KeyRow{"UpThenDownStaysUp", {{KeyCode::W}, {KeyCode::S}}, {0, 1}},
                      KeyRow{"HeldKeyCountsOnce", {{KeyCode::W}, {}, {KeyCode::D}}, {1, 0}},
                      KeyRow{"ReverseArrowAloneDoesNothing", {{KeyCode::LeftArrow}}, {1, 0}},
                      KeyRow{"UpArrowThenLeftArrowTurnsBack", {{KeyCode::UpArrow}, {KeyCode::LeftArrow}}, {-1, 0}},
                      KeyRow{"DownArrowTurnsDown", {{KeyCode::DownArrow}}, {0, -1}},
                      KeyRow{"AnArrowAndItsLetterTurnAlike", {{KeyCode::S}, {KeyCode::RightArrow}}, {1, 0}},
                      KeyRow{"ArrowUpAndLetterDownInOneFrameUpWins", {{KeyCode::S, KeyCode::UpArrow}}, {0, 1}}),
    [](const auto& row) { return std::string(row.param.name); });

struct FirstMoveRow {
  const char* name;
  int bodySegments;           // grown before the first key
  std::vector<KeyCode> keys;  // down in one frame after a second of waiting; none: no key
  Vector3 headAfter;          // after a further 0.5 s, steps every 0.2 s
};

void PrintTo(const FirstMoveRow& row, std::ostream* stream) { *stream << row.name; }

class SnakeFirstMove : public ::testing::TestWithParam<FirstMoveRow> {};

// A snake that waits for its first move stands still, however long, until a steering key comes; that key
// starts its steps from then, and may point the head alone any way.
TEST_P(SnakeFirstMove, StandsStillUntilTheFirstSteeringKey) {
  const FirstMoveRow& row = GetParam();
  SnakeField field;
  auto snake = field.AddSnake({0, 0}, Seconds(0.2));
  // Set before the first frame, so that no frame runs in which the snake could step unasked.
  snake->waitsForFirstMove = true;
  field.world().Step();
  for (int i = 0; i < row.bodySegments; ++i) snake->Grow();
  // Five times the step interval goes by. None of it may be saved up for later: a stored second
  // would cause a step in the very frame of the key, and the head would end on 3 instead of 2.
  field.world().StepFor(1, 0.1);
  EXPECT_EQ(snake->snakeHead->position(), Vector3(0, 0)) << "a second without a key";
  EXPECT_TRUE(snake->isWaitingForFirstMove());
  // The key's frame is shorter than the interval, so it brings no step of its own. Counting from
  // it, the frames of 0.1 s reach 0.15, then 0.25 for the first step, then 0.1, then 0.2 for the
  // second, which gives the two cells in the table.
  if (!row.keys.empty()) field.Press(row.keys, 0.05);
  field.world().StepFor(0.5, 0.1);
  EXPECT_EQ(snake->snakeHead->position(), row.headAfter);
  // Space stands for a key that does not steer. The test for an empty list must come first, as
  // front() on an empty vector is undefined.
  EXPECT_EQ(snake->isWaitingForFirstMove(), row.keys.empty() || row.keys.front() == KeyCode::Space);
}

// The last two rows differ by the body: alone, the head may set off to the left, while with one
// segment behind it the left key is refused as a direction yet still ends the wait, so the snake
// goes right.
INSTANTIATE_TEST_SUITE_P(Rows, SnakeFirstMove,
                         ::testing::Values(FirstMoveRow{"NoKeyNoStep", 0, {}, {0, 0}},
                                           FirstMoveRow{"AnotherKeyIsNoMove", 0, {KeyCode::Space}, {0, 0}},
                                           FirstMoveRow{"TheWayItFacesStartsIt", 0, {KeyCode::D}, {2, 0}},
                                           FirstMoveRow{"AnArrowStartsIt", 0, {KeyCode::UpArrow}, {0, 2}},
                                           FirstMoveRow{"TheHeadAloneMayGoBack", 0, {KeyCode::LeftArrow}, {-2, 0}},
                                           FirstMoveRow{"WithABodyBackIsBlockedButStartsIt", 1, {KeyCode::A}, {2, 0}}),
                         [](const auto& row) { return std::string(row.param.name); });

// Plain TEST and TEST_P can share the suite name, as the table's tests are registered under
// Rows/SnakeKeys.
TEST(SnakeKeys, TurnTakesEffectOnTheNextStep) {
  SnakeField field;
  auto snake = field.AddSnake({0, 0});
  field.Press({KeyCode::W}, 0.1);
  // The two frames of 0.1 s add up to the default interval of 0.2 s, so the first step comes here
  // and already goes up, to (0, 1). The x of 0 at the end shows that no step went right.
  field.world().Step(0.1);
  field.world().Step(0.2);
  EXPECT_EQ(SnakeField::Cells(snake->snakeSegments), std::vector<Vector3>{Vector3(0, 2)});
}

struct ShrinkRow {
  const char* name;
  // Grown behind the head, so the snake has one segment more than this before the shrink.
  int bodySegments;
  int remove;
  std::size_t expectedSegments;
};

void PrintTo(const ShrinkRow& row, std::ostream* stream) { *stream << row.name; }

class SnakeShrink : public ::testing::TestWithParam<ShrinkRow> {};

// A request is carried out only if it is positive and leaves at least two segments. From four,
// removing two leaves two and is done, while removing three would leave one and so removes
// nothing, not even a part.
TEST_P(SnakeShrink, RemovesAllOrNothingAndKeepsHeadAndOne) {
  const ShrinkRow& row = GetParam();
  SnakeField field;
  auto snake = field.AddSnake({0, 0});
  field.world().Step();
  for (int i = 0; i < row.bodySegments; ++i) snake->Grow();
  snake->Shrink(row.remove);
  field.world().Step();
  EXPECT_EQ(snake->snakeSegments.size(), row.expectedSegments);
  // The head is not among the objects called Body, hence one less than the list.
  EXPECT_EQ(field.Roots("Body").size(), row.expectedSegments - 1) << "every removed segment is destroyed";
  EXPECT_EQ(snake->snakeSegments.front(), snake->snakeHead);
}

INSTANTIATE_TEST_SUITE_P(Rows, SnakeShrink,
                         ::testing::Values(ShrinkRow{"ThreeOfFourDoesNothing", 3, 3, 4},
                                           ShrinkRow{"TwoOfFourLeavesHeadAndOne", 3, 2, 2},
                                           ShrinkRow{"OneOfFour", 3, 1, 3}, ShrinkRow{"ZeroDoesNothing", 3, 0, 4},
                                           ShrinkRow{"NegativeDoesNothing", 3, -2, 4},
                                           ShrinkRow{"OneOfTwoDoesNothing", 1, 1, 2}),
                         [](const auto& row) { return std::string(row.param.name); });

// moveSpeed is the time between steps, so a smaller value is a faster snake and a boost takes it
// from 0.2 to 0.1.
TEST(SnakeSpeedBoost, HalvesTheIntervalOnceAndRestoresTheOriginal) {
  SnakeField field;
  auto snake = field.AddSnake({0, 0});
  field.world().Step();
  snake->StartSpeedBoost(Seconds(1));
  EXPECT_TRUE(snake->isSpeedBoosted) << "set before the call returns";
  EXPECT_EQ(snake->moveSpeed, Seconds(0.1));
  field.world().StepFor(0.5);
  snake->StartSpeedBoost(Seconds(5));
  EXPECT_EQ(snake->moveSpeed, Seconds(0.1)) << "a second boost is ignored, not stacked";
  // 1.1 s after the first boost, past its end. Had the second call restarted the time, the boost
  // would last until 5.5 s.
  field.world().StepFor(0.6);
  EXPECT_FALSE(snake->isSpeedBoosted) << "the first boost was not extended";
  EXPECT_EQ(snake->moveSpeed, snake->originalSpeed);
  EXPECT_EQ(snake->originalSpeed, Seconds(0.2));
}

TEST(SnakeFood, EatingGrowsByOneOnTheTail) {
  SnakeField field;
  auto snake = field.AddSnake({0, 0}, Seconds(0.5));
  field.world().Step(0.25);
  snake->Grow();
  field.world().Step(0.25);  // head (1, 0), the segment on (0, 0)
  // Placed on the cell the head enters with its next step, two frames of 0.25 s later.
  auto food = field.AddObject("Food", "Food", {2, 0});
  field.world().StepFrames(2, 0.25);
  EXPECT_FALSE(food->IsAlive());
  // The new segment starts on the cell of the last one, so two segments share (1, 0) until the
  // snake steps again.
  EXPECT_EQ(SnakeField::Cells(snake->snakeSegments), (std::vector<Vector3>{{2, 0}, {1, 0}, {1, 0}}));
  // One point from the direct Grow call and one from the food.
  EXPECT_EQ(snake->score(), 2);
}

// A head alone eats: the new segment lies on the head's own cell, and must not count as running into the
// body, then or when it follows.
TEST(SnakeFood, TheFirstFoodDoesNotEndTheRound) {
  SnakeField field;
  auto snake = field.AddSnake({0, 0});
  field.AddObject("Food", "Food", {1, 0});
  field.world().StepFor(3);
  EXPECT_EQ(snake->snakeSegments.size(), 2u);
  EXPECT_FALSE(snake->isRoundOver());
  EXPECT_FALSE(field.world().log().Contains(engine::LogLevel::Info, "Game Over"));
  // The gap is compared and not the cells, so the check does not depend on how many steps fit into
  // the three seconds.
  EXPECT_EQ(snake->snakeHead->position().x - snake->snakeSegments[1]->position().x, 1) << "it follows";
}

TEST(SnakeBody, RunningIntoTheOwnBodyEndsTheRound) {
  SnakeField field;
  auto snake = field.AddSnake({0, 0}, Seconds(0.5));
  field.world().Step();
  // Four is the least that makes the tight turn below hit. From (5, 0) the head goes to (5, 1),
  // (4, 1) and (4, 0), and by then the body lies on (4, 1), (5, 1), (5, 0) and (4, 0): the fourth
  // segment is the one it meets. With three, that cell would be free.
  for (int i = 0; i < 4; ++i) snake->Grow();
  field.world().StepFor(2.5);  // a straight chain behind the head at (5, 0)
  field.Press({KeyCode::W});
  field.world().StepFor(0.5);
  field.Press({KeyCode::A});
  field.world().StepFor(0.5);
  field.Press({KeyCode::S});
  field.world().StepFor(0.5);
  EXPECT_TRUE(snake->isRoundOver());
  EXPECT_TRUE(field.world().log().Contains(engine::LogLevel::Info, "Game Over"));
  const auto stopped = SnakeField::Cells(snake->snakeSegments);
  field.world().StepFor(2);
  EXPECT_EQ(SnakeField::Cells(snake->snakeSegments), stopped) << "the snake stands still once the round is over";
}

TEST(SnakeTimeScale, ZeroFreezesSnakeDecoyAndTimedEffects) {
  SnakeField field;
  auto snake = field.AddSnake({0, 0});
  auto decoy = field.AddDecoy({5, 5});
  field.world().Step();
  snake->StartSpeedBoost(Seconds(1));
  snake->ActivateShield(Seconds(1));
  // Called while the boost is running, so two changes of the interval overlap. The later one
  // holds, and the check on 0.05 below relies on this order.
  snake->ChangeSpeedTemporarily(Seconds(0.05), Seconds(1));
  const auto snakeCells = SnakeField::Cells(snake->snakeSegments);
  const auto decoyCells = SnakeField::Cells(decoy->fakeSegments);
  field.world().SetTimeScale(0);
  // Far longer than the effects' one second, so an effect that ran on unscaled time would have
  // ended by now.
  field.world().StepFor(5);
  EXPECT_EQ(SnakeField::Cells(snake->snakeSegments), snakeCells);
  EXPECT_EQ(SnakeField::Cells(decoy->fakeSegments), decoyCells);
  EXPECT_TRUE(snake->isSpeedBoosted);
  EXPECT_TRUE(snake->HasShield());
  EXPECT_EQ(snake->moveSpeed, Seconds(0.05));
  field.world().SetTimeScale(1);
  field.world().StepFor(1.1);
  EXPECT_FALSE(snake->isSpeedBoosted);
  EXPECT_FALSE(snake->HasShield());
  // With both speed changes over, the interval is the original one and not the boosted 0.1 that
  // was in force when the second change began.
  EXPECT_EQ(snake->moveSpeed, Seconds(0.2));
}

}  // namespace
