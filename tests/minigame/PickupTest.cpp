/*
 * Drives a snake onto bonuses, hazards and plain tagged objects and checks its length, speed,
 * shield and round state, as well as whether the pickup survives. The table's rows each carry a
 * function that places one object in the snake's path, and a shared test body plays the contact.
 * The separate tests below cover a head without the player's tag and effects that wear off. Timing
 * matters throughout: frames are chosen against the snake's step interval, so each contact happens
 * in a known frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/diagnostics/Log.h"
#include "minigame/Bonus.h"
#include "minigame/Mine.h"
#include "minigame/Shield.h"
#include "minigame/ShrinkBonus.h"
#include "minigame/SpeedZone.h"
#include "minigame/Trap.h"
#include "support/SnakeField.h"

namespace {

using engine::Seconds;
using engine::Vector3;

// One cell to the right of (0, 0), where the snake starts.
constexpr Vector3 kPickupCell{1, 0};

// Puts the pickup or hazard on (1, 0), in the snake's first step.
using Placement = std::function<std::shared_ptr<engine::GameObject>(SnakeField&)>;

// Rows are built before any field exists, so this returns a function to be called later. It
// captures set and tag by value, as the arguments are gone by then. An empty set leaves the pickup
// with its own defaults.
template <class T>
Placement Place(std::function<void(T&)> set = {}, const std::string& tag = "Bonus") {
  return [set, tag](SnakeField& field) {
    auto pickup = field.AddPickup<T>(kPickupCell, tag);
    if (set) set(*pickup);
    return pickup->gameObjectPtr();
  };
}

// For objects that act through their tag alone, without a pickup component; the tag serves as the
// name too.
Placement PlaceObject(const std::string& tag) {
  return [tag](SnakeField& field) { return field.AddObject(tag, tag, kPickupCell); };
}

struct PickupRow {
  const char* name;
  Placement place;
  int bodySegments;  // before the contact
  // Counts the head, unlike bodySegments: three body segments before the contact are four segments
  // in all.
  std::size_t segmentsAfter;
  bool usedUp;
  Seconds intervalAfter;
  bool shielded;
  bool roundOver;
  const char* logLine;  // or null
};

void PrintTo(const PickupRow& row, std::ostream* stream) { *stream << row.name; }

class PickupContact : public ::testing::TestWithParam<PickupRow> {};

// The snake's head stands on (0, 0) with its body stacked behind it and steps onto the pickup.
TEST_P(PickupContact, ActsOnTheSnakeAndLogs) {
  const PickupRow& row = GetParam();
  SnakeField field;
  auto snake = field.AddSnake({0, 0}, Seconds(0.25));
  // Half of the 0.25 s interval, so the snake has not yet stepped and the pickup can still be
  // placed ahead of it. The next 0.125 s completes the interval.
  field.world().Step(0.125);
  for (int i = 0; i < row.bodySegments; ++i) snake->Grow();
  auto pickup = row.place(field);
  // After the placing, so that only the contact can account for the entries read below.
  field.world().log().Clear();
  field.world().Step(0.125);  // the step onto the pickup, and its contact
  // If the head is not on the pickup's cell, there was no contact, and the checks below would mean
  // nothing.
  ASSERT_EQ(snake->snakeHead->position(), kPickupCell);
  // Too short for another step, even at the speed bonus's halved interval of 0.125 s, so the head
  // is still on the pickup's cell.
  field.world().Step(0.01);

  EXPECT_EQ(snake->snakeSegments.size(), row.segmentsAfter);
  // The head is not a "Body" root, hence one less than the segments. This also catches body
  // objects left in the scene after they were dropped from the list.
  EXPECT_EQ(field.Roots("Body").size(), row.segmentsAfter - 1);
  EXPECT_EQ(pickup->IsAlive(), !row.usedUp);
  EXPECT_EQ(snake->moveSpeed, row.intervalAfter);
  EXPECT_EQ(snake->HasShield(), row.shielded);
  EXPECT_EQ(snake->isRoundOver(), row.roundOver);
  const auto entries = field.world().log().Entries();
  if (row.logLine == nullptr) {
    // gtest evaluates the streamed message only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(entries.empty()) << entries.front().message;
  } else {
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.front().message, row.logLine);
  }
}

// The two shortening pickups differ on the same snake: with three body segments, four in all, the
// mine leaves 2 while the shrink bonus leaves 4. The shrink bonus does act on six, leaving 3.
INSTANTIATE_TEST_SUITE_P(
    Rows, PickupContact,
    ::testing::Values(
        PickupRow{"LengthBonusGrowsAndGoes", Place<Bonus>(), 0, 2, true, Seconds(0.25), false, false, nullptr},
        PickupRow{"SpeedBonusHalvesTheIntervalAndGoes",
                  Place<Bonus>([](Bonus& bonus) { bonus.bonusType = Bonus::BonusType::SpeedBoost; }), 0, 1, true,
                  Seconds(0.125), false, false, nullptr},
        PickupRow{"MineOnHeadAndTwoRemovesNothingAndExplodes", Place<Mine>({}, "Hazard"), 2, 3, true, Seconds(0.25),
                  false, false, nullptr},
        PickupRow{"MineOnHeadAndThreeLeavesHeadAndOne", Place<Mine>({}, "Hazard"), 3, 2, true, Seconds(0.25), false,
                  false, nullptr},
        PickupRow{"ShrinkBonusOnFourRemovesNothingAndGoes", Place<ShrinkBonus>(), 3, 4, true, Seconds(0.25), false,
                  false, nullptr},
        PickupRow{"ShrinkBonusOnSixLeavesThree", Place<ShrinkBonus>(), 5, 3, true, Seconds(0.25), false, false,
                  nullptr},
        PickupRow{"ShieldStaysAndShields", Place<Shield>(), 0, 1, false, Seconds(0.25), true, false, nullptr},
        PickupRow{"SpeedZoneStaysAndSetsItsInterval", Place<SpeedZone>({}, "Zone"), 0, 1, false, Seconds(0.1), false,
                  false, nullptr},
        PickupRow{"TrapEndsTheRound", Place<Trap>({}, "Hazard"), 0, 1, false, Seconds(0.25), false, true,
                  "Snake hit a trap! Game Over"},
        PickupRow{"WallEndsTheRound", PlaceObject("Wall"), 0, 1, false, Seconds(0.25), false, true, "Game Over"},
        PickupRow{"FoodIsEaten", PlaceObject("Food"), 0, 2, true, Seconds(0.25), false, false, nullptr},
        PickupRow{"OtherTagsPassThrough", PlaceObject("Decoy"), 0, 1, false, Seconds(0.25), false, false, nullptr}),
    [](const auto& row) { return std::string(row.param.name); });

// A snake whose head lacks the "Player" tag crosses every pickup and hazard: nothing acts, nothing is used up.
TEST(PickupContact, AnObjectWithoutThePlayerTagPassesThroughEveryPickup) {
  SnakeField field;
  auto snake = field.AddSnake({0, 0}, Seconds(0.25));
  // Takes away the tag the pickups look for; the snake still moves as before.
  snake->gameObject().SetTag("Untagged");
  auto bonus = field.AddPickup<Bonus>({1, 0});
  auto mine = field.AddPickup<Mine>({2, 0});
  auto shrink = field.AddPickup<ShrinkBonus>({3, 0});
  auto shield = field.AddPickup<Shield>({4, 0});
  auto zone = field.AddPickup<SpeedZone>({5, 0});
  auto trap = field.AddPickup<Trap>({6, 0});
  field.world().log().Clear();
  // 15 frames of 0.125 s make 1.875 s, which holds seven steps of 0.25 s. The head ends on (7, 0),
  // one cell past the trap, so it has crossed all six.
  field.world().StepFrames(15, 0.125);
  EXPECT_EQ(snake->snakeHead->position(), Vector3(7, 0));
  for (const auto& pickup : std::vector<std::shared_ptr<engine::Component>>{bonus, mine, shrink, shield, zone, trap})
    EXPECT_TRUE(pickup->IsAlive());
  EXPECT_EQ(snake->snakeSegments.size(), 1u);
  EXPECT_EQ(snake->moveSpeed, Seconds(0.25));
  EXPECT_FALSE(snake->HasShield());
  EXPECT_TRUE(field.world().log().Entries().empty());
}

// A shield takes one round-ending contact, stepping the snake back; the next contact ends the round.
TEST(SnakeShield, TakesOneHitThenTheWallEndsTheRound) {
  SnakeField field;
  auto snake = field.AddSnake({0, 0}, Seconds(0.25));
  field.AddObject("Wall", "Wall", {1, 0});
  field.world().Step(0.125);
  // Five seconds is far longer than the test runs, so the shield can only be lost to the wall.
  snake->ActivateShield(Seconds(5));
  field.world().Step(0.125);
  field.world().Step(0.01);
  EXPECT_FALSE(snake->isRoundOver());
  EXPECT_FALSE(snake->HasShield());
  EXPECT_EQ(snake->snakeHead->position(), Vector3(0, 0)) << "stepped back off the wall";
  // Longer than one interval of 0.25 s, so the snake, still heading right, steps onto the wall
  // again, now without a shield.
  field.world().StepFor(0.3);
  EXPECT_TRUE(snake->isRoundOver());
}

TEST(SnakeShield, EndsAfterItsDuration) {
  SnakeField field;
  // A 10 s interval keeps the snake in place for the whole test, so no contact can interfere with
  // the shield.
  auto snake = field.AddSnake({0, 0}, Seconds(10));
  field.world().Step();
  snake->ActivateShield(Seconds(1));
  // Checks both sides of the one-second limit: still shielded at 0.9 s, no longer at 1.1 s.
  field.world().StepFor(0.9);
  EXPECT_TRUE(snake->HasShield());
  field.world().StepFor(0.2);
  EXPECT_FALSE(snake->HasShield());
}

TEST(SnakeSpeedZone, SetsTheIntervalForItsDurationThenBack) {
  SnakeField field;
  // The interval of 10 s is far from the temporary 0.1 s, so the return to it at the end cannot be
  // mistaken for the zone's value.
  auto snake = field.AddSnake({0, 0}, Seconds(10));
  field.world().Step();
  snake->ChangeSpeedTemporarily(Seconds(0.1), Seconds(1));
  EXPECT_EQ(snake->moveSpeed, Seconds(0.1));
  // Just past the one-second duration, by which time the earlier interval must be back without
  // another call.
  field.world().StepFor(1.1);
  EXPECT_EQ(snake->moveSpeed, Seconds(10));
}

}  // namespace
