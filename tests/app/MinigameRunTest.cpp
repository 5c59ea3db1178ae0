// The mini-game's scene run by the program itself, headless from a script, as a person would try it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/ProgramRun.h"
#include "support/TestWorld.h"

namespace {

// Up into the wall: the round ends, and Space starts the next, which runs into the wall again.
TEST(MinigameRun, ASceneRunPlaysRoundsToGameOverAndRestartsWithItsPictures) {
  TempDir dir;
  std::ofstream(dir.path() / "round.script") << "0.5 key W\n4.0 key Space\n4.5 key W\n";
  const auto pictures = dir.path() / "snake.png";
  const std::string command = std::string("timeout -s KILL 60 '") + ADDON_APPLICATION_BINARY +
                              "' --headless --scene minigame.json --data-dir '" + (dir.path() / "data").string() +
                              "' --script '" + (dir.path() / "round.script").string() + "' --screenshot '" +
                              pictures.string() + "' --at 3.5 --at 8 >'" + (dir.path() / "out.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadFileText(dir.path() / "out.txt");
  const std::string log = ReadFileText(dir.path() / "data" / "log.txt");
  const auto first = log.find("Game Over");
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_NE(log.find("Game Over", first + 1), std::string::npos) << "a second round was played\n" << log;
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "snake-3.50s.png"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "snake-8.00s.png"));
  EXPECT_NE(ReadFileText(dir.path() / "data" / "preferences.json").find("SnakeBestScore"), std::string::npos);
}

}  // namespace
