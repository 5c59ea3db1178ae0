#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/SnakeField.h"

namespace {

using engine::Vector2Int;
using engine::Vector3;

struct BoundsRow {
  const char* name;
  Vector2Int gridSize;
  int spawns;
  Vector2Int least;
  Vector2Int most;
};

void PrintTo(const BoundsRow& row, std::ostream* stream) { *stream << row.name; }

class FoodSpawnerBounds : public ::testing::TestWithParam<BoundsRow> {};

// Every spawn stays on the grid and the grid's first and last cells are reached.
TEST_P(FoodSpawnerBounds, SpawnsOnWholeCellsOfTheGrid) {
  const BoundsRow& row = GetParam();
  SnakeField field;
  auto spawner = field.AddSpawner(row.gridSize);
  field.world().Step();
  for (int i = 1; i < row.spawns; ++i) spawner->SpawnFood();
  const auto foods = field.Roots("Food");
  ASSERT_EQ(static_cast<int>(foods.size()), row.spawns);
  Vector2Int least{1000, 1000};
  Vector2Int most{-1000, -1000};
  for (const auto* food : foods) {
    const Vector3 at = food->transform().position();
    EXPECT_EQ(at.x, std::round(at.x));
    EXPECT_EQ(at.y, std::round(at.y));
    EXPECT_EQ(at.z, 0);
    least = {std::min(least.x, static_cast<int>(at.x)), std::min(least.y, static_cast<int>(at.y))};
    most = {std::max(most.x, static_cast<int>(at.x)), std::max(most.y, static_cast<int>(at.y))};
  }
  EXPECT_EQ(least, row.least);
  EXPECT_EQ(most, row.most);
}

INSTANTIATE_TEST_SUITE_P(Rows, FoodSpawnerBounds,
                         ::testing::Values(BoundsRow{"TwentyByTwenty", {20, 20}, 300, {-10, -10}, {9, 9}},
                                           BoundsRow{"OddSizesTruncateTowardZero", {5, 3}, 8, {-2, -1}, {1, 0}},
                                           BoundsRow{"ZeroIsTheOrigin", {0, 0}, 1, {0, 0}, {0, 0}},
                                           BoundsRow{"OneWide", {1, 6}, 6, {0, -3}, {0, 2}}),
                         [](const auto& row) { return std::string(row.param.name); });

// A snake on three of the four cells of a 2 × 2 grid: the food lands on the fourth, whatever the draw.
TEST(FoodSpawner, NeverSpawnsOnTheSnake) {
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    SnakeField field(seed);
    auto snake = field.AddSnake({0, -1}, engine::Seconds(0.25));
    snake->direction = {0, 1};
    field.world().Step(0.125);
    snake->Grow();
    snake->Grow();
    field.world().Step(0.125);  // head (0, 0)
    snake->direction = {-1, 0};
    field.world().StepFrames(2, 0.125);  // head (-1, 0), body (0, 0) and (0, -1)
    field.AddSpawner({2, 2});
    field.world().Step(0.01);
    const auto foods = field.Roots("Food");
    ASSERT_EQ(foods.size(), 1u);
    EXPECT_EQ(foods.front()->transform().position(), Vector3(-1, -1)) << "seed " << seed;
  }
}

struct LastFreeCellRow {
  const char* name;
  Vector2Int freeCell;
};

void PrintTo(const LastFreeCellRow& row, std::ostream* stream) { *stream << row.name; }

class FoodSpawnerLastFreeCell : public ::testing::TestWithParam<LastFreeCellRow> {};

// One free cell among 256: the random draws almost surely miss it, so the scan after them must find it.
TEST_P(FoodSpawnerLastFreeCell, FindsItAfterTheDrawsMiss) {
  const Vector2Int free = GetParam().freeCell;
  SnakeField field;
  for (int x = -8; x < 8; ++x)
    for (int y = -8; y < 8; ++y)
      if (Vector2Int{x, y} != free)
        field.AddObject("Wall", "Untagged", Vector3(static_cast<float>(x), static_cast<float>(y)));
  field.AddSpawner({16, 16});
  field.world().Step();
  const auto foods = field.Roots("Food");
  ASSERT_EQ(foods.size(), 1u);
  EXPECT_EQ(foods.front()->transform().position(), Vector3(static_cast<float>(free.x), static_cast<float>(free.y)));
}

INSTANTIATE_TEST_SUITE_P(Rows, FoodSpawnerLastFreeCell,
                         ::testing::Values(LastFreeCellRow{"FirstCell", {-8, -8}}, LastFreeCellRow{"LastCell", {7, 7}},
                                           LastFreeCellRow{"Origin", {0, 0}}, LastFreeCellRow{"MidRow", {5, -3}}),
                         [](const auto& row) { return std::string(row.param.name); });

// A grid of two cells, the snake on one: the food on the other is eaten and comes back on the cell left.
TEST(FoodSpawner, EatenFoodRespawnsOnAFreeCell) {
  SnakeField field;
  auto snake = field.AddSnake({-1, 0}, engine::Seconds(0.25));
  field.AddSpawner({2, 1});
  field.world().Step(0.125);
  auto foods = field.Roots("Food");
  ASSERT_EQ(foods.size(), 1u);
  EXPECT_EQ(foods.front()->transform().position(), Vector3(0, 0));
  field.world().Step(0.125);  // onto the food
  field.world().StepFrames(2, 0.01);
  foods = field.Roots("Food");
  ASSERT_EQ(foods.size(), 1u);
  EXPECT_EQ(foods.front()->transform().position(), Vector3(-1, 0));
  EXPECT_EQ(snake->score(), 1);
}

}  // namespace
