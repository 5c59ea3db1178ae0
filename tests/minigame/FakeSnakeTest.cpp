/*
 * Steps a decoy snake through a small simulated field and checks its starting shape, its random
 * walk, its pace beside the player's snake and what it logs when something touches it. SnakeField
 * builds the objects, and world().Step advances time by the seconds given, so positions can be
 * compared before and after a known span. The frame lengths are chosen against the decoy's step
 * interval of 0.3 seconds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include "engine/diagnostics/Log.h"
#include "support/SnakeField.h"

namespace {

using engine::Vector2;
using engine::Vector3;

std::vector<Vector3> Cells(const FakeSnake& decoy) { return SnakeField::Cells(decoy.fakeSegments); }

TEST(FakeSnake, StartsAsFourSegmentsOnTheHeadsCell) {
  SnakeField field;
  auto decoy = field.AddDecoy({3, 4});
  field.world().Step();
  EXPECT_EQ(Cells(*decoy), std::vector<Vector3>(4, Vector3(3, 4)));
  // The head is not a "DecoyBody" root, so four segments give three of these.
  EXPECT_EQ(field.Roots("DecoyBody").size(), 3u);
}

// Over many seeds and steps: each step moves the head by one unit along one axis (the first to the right,
// the editor's direction), every segment takes the place of the one before it, and the length stays four.
TEST(FakeSnake, WalksInSingleStepsAsAChain) {
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    SnakeField field(seed);
    auto decoy = field.AddDecoy({0, 0});
    // Half an interval ahead, so that the samples below fall midway between steps: the decoy moves
    // at 0.3 s, and positions are read at 0.15 s and 0.45 s.
    field.world().Step(0.15);
    std::set<std::tuple<float, float>> directions;
    for (int step = 0; step < 40; ++step) {
      const auto before = Cells(*decoy);
      // Read before stepping, because the decoy may have drawn its next direction by the time the
      // step is over.
      const Vector2 planned = decoy->direction;
      field.world().Step(0.15);
      field.world().Step(0.15);
      const auto after = Cells(*decoy);
      ASSERT_EQ(after.size(), 4u);
      const Vector3 move = after[0] - before[0];
      EXPECT_EQ(move, Vector3(planned.x, planned.y)) << "seed " << seed << ", step " << step;
      EXPECT_EQ(std::abs(move.x) + std::abs(move.y), 1) << "seed " << seed << ", step " << step;
      if (step == 0) {
        EXPECT_EQ(move, Vector3(1, 0)) << "the first step goes the editor's way";
      }
      // Compares with the positions saved before the step: segment 1 must stand where segment 0
      // was, and so on down the chain.
      for (std::size_t i = 1; i < after.size(); ++i) EXPECT_EQ(after[i], before[i - 1]);
      directions.emplace(decoy->direction.x, decoy->direction.y);
    }
    EXPECT_EQ(directions.size(), 4u) << "all four directions are drawn";
  }
}

TEST(FakeSnake, StepsEveryItsIntervalLessOftenThanThePlayer) {
  SnakeField field;
  auto decoy = field.AddDecoy({0, 0});
  auto snake = field.AddSnake({0, 5});
  int decoySteps = 0;
  int snakeSteps = 0;
  for (int frame = 0; frame < 60; ++frame) {
    const Vector3 decoyHead = decoy->fakeHead->position();
    const Vector3 snakeHead = snake->snakeHead->position();
    field.world().Step(0.1);
    // Adds one when the head has moved during this frame. Over 60 frames of 0.1 s, 6 s in all, the
    // decoy's 20 steps mean one every 0.3 s and the player's 30 one every 0.2 s.
    decoySteps += decoy->fakeHead->position() != decoyHead;
    snakeSteps += snake->snakeHead->position() != snakeHead;
  }
  EXPECT_EQ(decoySteps, 20);
  EXPECT_EQ(snakeSteps, 30);
}

struct MeetingRow {
  const char* name;
  const char* tag;
  bool logged;
};

void PrintTo(const MeetingRow& row, std::ostream* stream) { *stream << row.name; }

class FakeSnakeMeeting : public ::testing::TestWithParam<MeetingRow> {};

TEST_P(FakeSnakeMeeting, LogsOnlyThePlayer) {
  const MeetingRow& row = GetParam();
  SnakeField field;
  auto decoy = field.AddDecoy({0, 0});
  field.world().Step();
  // Drops whatever the set-up logged, so only the meeting can supply the line looked for below.
  field.world().log().Clear();
  field.AddObject("Visitor", row.tag, {0, 0});
  field.world().Step();
  EXPECT_EQ(field.world().log().Contains(engine::LogLevel::Info, "Fake Snake collided with Player!"), row.logged);
}

INSTANTIATE_TEST_SUITE_P(Rows, FakeSnakeMeeting,
                         ::testing::Values(MeetingRow{"Player", "Player", true}, MeetingRow{"Body", "Body", false},
                                           MeetingRow{"Food", "Food", false}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
