#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/di/DiContainer.h"
#include "engine/runtime/RunningEngine.h"
#include "minigame/SnakeGame.h"
#include "support/UiTestWorld.h"

namespace {

int CountRoots(TestWorld& world, const std::string& name) {
  int count = 0;
  for (const auto& root : world.engine().scene().roots()) count += root->IsAlive() && root->name() == name;
  return count;
}

// The no-connection panel carries a round of snake, placed by its template: it plays while the panel is up
// and leaves nothing behind once the panel goes with its page.
TEST(NoConnectionPanel, PlaysARoundWhileItIsUpAndTakesItAlong) {
  UiTestWorld world;
  auto canvas = world.AddCanvas("Canvas");
  auto panel = engine::Instantiate(*world.content().GetTemplate("minigame/NoConnectionPanel"), canvas.get());
  world.StepFrames(2);
  auto snake = panel->GetComponent<SnakeGame>()->snake();
  ASSERT_TRUE(snake);
  const auto start = snake->snakeHead->position();
  world.StepFor(1);
  EXPECT_EQ(snake->snakeHead->position(), start) << "the round waits for the first move";
  // The arrows are the snake's, though the panel's reload button could take the keyboard's focus.
  world.input().QueueKey(engine::KeyCode::UpArrow, true);
  world.input().QueueKey(engine::KeyCode::UpArrow, false);
  world.StepFor(1);
  EXPECT_EQ(snake->direction, engine::Vector2(0, 1));
  EXPECT_NE(snake->snakeHead->position(), start);
  EXPECT_EQ(world.ui().focusNavigator().focused(), nullptr);
  EXPECT_EQ(CountRoots(world, "Food"), 1);

  engine::Destroy(*panel);
  world.Step();
  for (const char* name : {"SnakeRound", "Food", "DecoyBody", "Body"}) EXPECT_EQ(CountRoots(world, name), 0) << name;
}

}  // namespace
