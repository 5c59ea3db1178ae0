// The sound switch across a restart, with the program itself: one run switches sound off on the settings
// page, the next, against the same data folder, is muted from its first frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/ProgramRun.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* kMuted = "Sound is muted: the audio listener is disabled";

// A headless run of the shipped app from `script` against `data`; the log it added to the data folder.
std::string RunTheApp(const TempDir& dir, const std::filesystem::path& data, const std::string& script) {
  const auto scriptFile = dir.path() / "run.script";
  std::ofstream(scriptFile, std::ios::trunc) << script;
  const std::string before = ReadFileText(data / "log.txt");
  const auto output = dir.path() / "output.txt";
  const std::string command = "timeout -s KILL 60 " + ShellQuoted(ADDON_APPLICATION_BINARY) + " --headless --seed 2" +
                              " --data-dir " + ShellQuoted(data.string()) + " --script " +
                              ShellQuoted(scriptFile.string()) + " >" + ShellQuoted(output.string()) +
                              " 2>&1 </dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << ReadFileText(output);
  return ReadFileText(data / "log.txt").substr(before.size());
}

TEST(SoundRunTest, SoundSwitchedOffStaysOffInTheNextRunFromItsFirstFrame) {
  TempDir dir;
  const auto data = dir.path() / "data";
  // The start page, the main menu with its loop, Settings, Sound.
  const std::string first =
      RunTheApp(dir, data, "3.0 tap 540 1400\n4.0 tap 930 124\n5.0 tap 540 1145\n6.0 tap 540 365\n");
  const auto settings = first.find("Opened page Settings");
  ASSERT_NE(settings, std::string::npos) << first;
  EXPECT_NE(first.find(kMuted, settings), std::string::npos) << "the tap switched sound off\n" << first;
  EXPECT_NE(ReadFileText(data / "preferences.json").find("\"VolumeValue\""), std::string::npos);

  // Only as far as the main menu, whose loop is the run's first sound: it plays unheard.
  const std::string second = RunTheApp(dir, data, "3.0 tap 540 1400\n");
  const auto firstSound = second.find("Sound is silent: a headless run has no audio device");
  ASSERT_NE(firstSound, std::string::npos) << second;
  const auto muted = second.find(kMuted);
  ASSERT_NE(muted, std::string::npos) << second;
  EXPECT_LT(muted, firstSound) << "muted before any sound started\n" << second;
  EXPECT_LT(muted, second.find("Opened page MainMenu")) << second;
  EXPECT_EQ(second.find("Sound is on"), std::string::npos) << second;
}

}  // namespace
