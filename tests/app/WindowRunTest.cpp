#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TestWorld.h"
#include "support/VirtualDisplay.h"

namespace {

// The program itself in a window on a display of the test's own, a run of a few seconds at most; a
// run that does not end by itself is killed after a minute and fails.
struct WindowRun {
  std::string name;
  std::string script;                  // written to a file and played when not empty
  std::vector<std::string> arguments;  // "{dir}" stands for the run's own folder
  std::vector<std::string> pictures;   // expected in the run's folder when it has ended
  std::string logLine;                 // expected in the data folder's log when not empty
};

void PrintTo(const WindowRun& run, std::ostream* out) { *out << run.name; }

class WindowRunTest : public ::testing::TestWithParam<WindowRun> {};

TEST_P(WindowRunTest, AnOpenEndedWindowRunPlaysLikeAHeadlessOneAndEndsAfterItsLastPictureAndScript) {
  VirtualDisplay xvfb;
  if (xvfb.display().empty()) GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb); the window runs need it";
  const WindowRun& run = GetParam();
  TempDir dir;
  // The X and session-bus libraries that SDL loads for a window keep allocations for the process's
  // lifetime, some from modules unloaded by the exit; they are not ours to free, so the leak checker of
  // the sanitizer build stays out of these runs. Likewise the software GL renderer draws on the calling
  // thread alone (LP_NUM_THREADS=0): its own rasterizer threads, not built for the race checker, hand work
  // over in ways it cannot see and fail the thread-checked run now and then.
  std::string command = "env DISPLAY=" + xvfb.display() +
                        " SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 LP_NUM_THREADS=0 timeout -s KILL 60 " +
                        ShellQuoted(ADDON_APPLICATION_BINARY) + " --window --data-dir " +
                        ShellQuoted((dir.path() / "data").string());
  if (!run.script.empty()) {
    std::ofstream(dir.path() / "run.script") << run.script;
    command += " --script " + ShellQuoted((dir.path() / "run.script").string());
  }
  for (std::string argument : run.arguments) {
    if (const auto at = argument.find("{dir}"); at != std::string::npos) argument.replace(at, 5, dir.path().string());
    command += " " + ShellQuoted(argument);
  }
  const int status = std::system((command + " >/dev/null 2>&1").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "137 is a run that did not end by itself";
  for (const auto& picture : run.pictures)
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / picture)) << picture;
  if (!run.logLine.empty()) {
    EXPECT_NE(ReadFileText(dir.path() / "data" / "log.txt").find(run.logLine), std::string::npos) << run.logLine;
  }
}

INSTANTIATE_TEST_SUITE_P(
    OpenEnded, WindowRunTest,
    ::testing::Values(WindowRun{"Pictures",
                                "",
                                {"--screenshot", "{dir}/shot.png", "--at", "0.5", "--at", "1"},
                                {"shot-0.50s.png", "shot-1.00s.png"},
                                ""},
                      // A first run: the consent form is up until about 1.7 s and the count ends at 2 s. The form
                      // answers by itself, as headless, so the tap meant for the start page reaches it.
                      WindowRun{"ScriptPastTheConsentForm", "3.0 tap 540 1400\n", {}, {}, "Opened page MainMenu"}),
    [](const auto& testInfo) { return testInfo.param.name; });

}  // namespace
