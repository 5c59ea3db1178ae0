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
  // `locale` as the system gives it: the language the run starts in.
  explicit MinigameWorld(std::string locale = "")
      : UiTestWorld(ADDON_SOURCE_CONTENT_DIR, 1080, 1920, Fonts::Approximate,
                    [locale](ProgramHost::Options& host) { host.systemLocale = locale; }) {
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

struct LanguageRow {
  const char* name;
  const char* locale;
  std::string title, hint, runningScore, gameOver, finalScore, bestScore, playAgain, keys;
};

void PrintTo(const LanguageRow& row, std::ostream* stream) { *stream << row.name; }

class SnakeLanguage : public ::testing::TestWithParam<LanguageRow> {};

// Every text of the round and of its end in the language the run is in, the numbers put in their place.
TEST_P(SnakeLanguage, ShowsEveryTextInTheRunsLanguage) {
  const LanguageRow& row = GetParam();
  MinigameWorld world(row.locale);
  world.game()->snake()->Grow();
  world.Step();
  EXPECT_EQ(world.Text("Canvas/SafeArea/Header/Title"), row.title);
  EXPECT_EQ(world.Text("Canvas/SafeArea/Hint"), row.hint);
  EXPECT_EQ(world.Text("Canvas/SafeArea/Header/Score"), row.runningScore);
  world.game()->snake()->Grow();
  world.game()->snake()->Grow();
  world.RunIntoTheWall();
  EXPECT_EQ(world.Text("Canvas/GameOverPanel/Card/Title"), row.gameOver);
  EXPECT_EQ(world.Text("Canvas/GameOverPanel/Card/FinalScore"), row.finalScore);
  EXPECT_EQ(world.Text("Canvas/GameOverPanel/Card/BestScore"), row.bestScore);
  EXPECT_EQ(world.Text("Canvas/GameOverPanel/Card/PlayAgainButton/Text"), row.playAgain);
  EXPECT_EQ(world.Text("Canvas/GameOverPanel/Card/Keys"), row.keys);
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0u) << "no text is missing from the table";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SnakeLanguage,
    ::testing::Values(LanguageRow{"English", "", "Snake", "Arrow keys, W A S D or a swipe turn the snake", "Score: 1",
                                  "Game over", "Score: 3", "Best: 3", "Play again", "tap, Space or Enter"},
                      LanguageRow{"Russian", "ru_RU.UTF-8", "Змейка", "Стрелки, W A S D или свайп поворачивают змейку",
                                  "Счёт: 1", "Игра окончена", "Счёт: 3", "Рекорд: 3", "Играть снова",
                                  "касание, Пробел или Enter"}),
    [](const auto& row) { return std::string(row.param.name); });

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
