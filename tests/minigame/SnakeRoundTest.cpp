#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/content/Template.h"
#include "engine/core/Scene.h"
#include "engine/diagnostics/Log.h"
#include "engine/input/KeyCode.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "minigame/SnakeGame.h"
#include "support/UiTestWorld.h"

namespace {

using engine::KeyCode;

// The mini-game's own scene on a screen of the reference size.
class MinigameWorld : public UiTestWorld {
 public:
  MinigameWorld() {
    LoadScene("minigame.json");
    StepFrames(2);  // the round is made in the first frame and starts in the second
  }

  std::shared_ptr<SnakeGame> game() { return Get<SnakeGame>("SnakeGame"); }
  std::string Text(const std::string& path) { return Get<engine::Label>(path)->text; }
  bool ShowsGameOver() { return Find("Canvas/GameOverPanel").activeInHierarchy(); }

  // Up from its start, into the wall above.
  void RunIntoTheWall() {
    input().QueueKey(KeyCode::W, true);
    Step();
    input().QueueKey(KeyCode::W, false);
    StepUntil([&] { return ShowsGameOver(); });
  }

  void PressPlayAgainKey(KeyCode key) {
    input().QueueKey(key, true);
    Step();
    input().QueueKey(key, false);
    StepFrames(2);
  }

  void TapPlayAgain() {
    const auto centre = RectOf(Find("Canvas/GameOverPanel/Card/PlayAgainButton")).worldRect().center();
    Tap(centre.x, centre.y);
  }

  // Live root objects: the round and what its snake, decoy and spawner made.
  int CountRoots(const std::string& name) {
    int count = 0;
    for (const auto& root : engine().scene().roots()) count += root->IsAlive() && root->name() == name;
    return count;
  }
};

TEST(SnakeRound, AWallEndsTheRoundWithScoreAndBest) {
  MinigameWorld world;
  EXPECT_FALSE(world.ShowsGameOver());
  world.game()->snake()->Grow();
  world.game()->snake()->Grow();
  world.RunIntoTheWall();
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, "Game Over"));
  EXPECT_EQ(world.Text("Canvas/GameOverPanel/Card/FinalScore"), "Score: 2");
  EXPECT_EQ(world.Text("Canvas/GameOverPanel/Card/BestScore"), "Best: 2");
  EXPECT_EQ(world.engine().preferences().GetInt(SnakeGame::kBestScoreKey), 2);
}

struct RestartRow {
  const char* name;
  std::function<void(MinigameWorld&)> playAgain;
};

void PrintTo(const RestartRow& row, std::ostream* stream) { *stream << row.name; }

class SnakeRestart : public ::testing::TestWithParam<RestartRow> {};

// The new round starts from the template on a clean field: one snake of a head alone, one food, the decoy's
// three segments, and nothing of the old round; the best score stays.
TEST_P(SnakeRestart, StartsACleanRoundAndKeepsTheBest) {
  MinigameWorld world;
  auto oldSnake = world.game()->snake();
  oldSnake->Grow();
  oldSnake->Grow();
  oldSnake->Grow();
  world.RunIntoTheWall();
  ASSERT_EQ(world.CountRoots("Body"), 3);
  // On the new snake's first cell: gone before the new round is made, it cannot end that round.
  const auto& round = world.content().GetTemplate("minigame/SnakeRound")->prototype();
  oldSnake->snakeSegments[1]->SetPosition(round.Find("Snake")->transform().localPosition);

  GetParam().playAgain(world);
  world.StepFrames(2);  // the new round is made in the frame after, and starts in the next
  EXPECT_FALSE(world.ShowsGameOver());
  EXPECT_FALSE(oldSnake->IsAlive());
  EXPECT_EQ(world.CountRoots("SnakeRound"), 1);
  EXPECT_EQ(world.CountRoots("Body"), 0);
  EXPECT_EQ(world.CountRoots("Food"), 1);
  EXPECT_EQ(world.CountRoots("DecoyBody"), 3);
  auto snake = world.game()->snake();
  ASSERT_TRUE(snake);
  EXPECT_FALSE(snake->isRoundOver());
  EXPECT_EQ(snake->snakeSegments.size(), 1u);
  EXPECT_EQ(world.Text("Canvas/SafeArea/Header/Score"), "Score: 0");

  world.RunIntoTheWall();
  EXPECT_EQ(world.Text("Canvas/GameOverPanel/Card/FinalScore"), "Score: 0");
  EXPECT_EQ(world.Text("Canvas/GameOverPanel/Card/BestScore"), "Best: 3");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SnakeRestart,
    ::testing::Values(RestartRow{"Space", [](MinigameWorld& world) { world.PressPlayAgainKey(KeyCode::Space); }},
                      RestartRow{"Enter", [](MinigameWorld& world) { world.PressPlayAgainKey(KeyCode::Return); }},
                      RestartRow{"Tap", [](MinigameWorld& world) { world.TapPlayAgain(); }}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SnakeRestart, PlayAgainKeysDoNothingDuringARound) {
  MinigameWorld world;
  auto snake = world.game()->snake();
  world.PressPlayAgainKey(KeyCode::Space);
  EXPECT_EQ(world.game()->snake(), snake);
  EXPECT_EQ(world.CountRoots("DecoyBody"), 3);
}

TEST(SnakeRound, EndsWithTheGameThatHoldsIt) {
  MinigameWorld world;
  engine::Destroy(world.Find("SnakeGame"));
  world.Step();
  for (const char* name : {"SnakeRound", "Food", "DecoyBody", "Body"}) EXPECT_EQ(world.CountRoots(name), 0) << name;
}

struct SwipeRow {
  const char* name;
  engine::Vector2 move;
  engine::Vector2 expected;
};

void PrintTo(const SwipeRow& row, std::ostream* stream) { *stream << row.name; }

class SnakeSwipe : public ::testing::TestWithParam<SwipeRow> {};

// Swipes on the playfield turn as the keys do, from moving right.
TEST_P(SnakeSwipe, TurnsLikeTheMatchingKey) {
  const SwipeRow& row = GetParam();
  MinigameWorld world;
  auto snake = world.game()->snake();
  world.PressPlayAgainKey(KeyCode::D);  // the round's first move, on its way right
  const engine::Vector2 from{540, 900};
  world.Drag(from, from + row.move, 2);
  EXPECT_EQ(snake->direction, row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, SnakeSwipe,
                         ::testing::Values(SwipeRow{"Up", {0, 300}, {0, 1}}, SwipeRow{"Down", {20, -300}, {0, -1}},
                                           SwipeRow{"BackIsIgnored", {-300, 0}, {1, 0}},
                                           SwipeRow{"ShortMoveIsATap", {0, 40}, {1, 0}},
                                           SwipeRow{"LongerAxisDecides", {-120, 200}, {0, 1}}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
