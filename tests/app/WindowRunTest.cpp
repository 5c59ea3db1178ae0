#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>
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

// The environment of a window run on `display`; see AnOpenEndedWindowRun... for why each, and the
// suppressions file for the one report of the race checker that is Xlib's.
std::string WindowEnvironment(const std::string& display) {
  return "env DISPLAY=" + display +
         " SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 LP_NUM_THREADS=0 TSAN_OPTIONS=suppressions=" +
         ShellQuoted(ADDON_TEST_FIXTURES_DIR "/app/x11-connection-cut.tsan-suppressions");
}

bool HasProgram(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

struct TakenWindow {
  const char* name;
  const char* xdotool;  // what another client does to the window
};

void PrintTo(const TakenWindow& row, std::ostream* out) { *out << row.name; }

class TakenWindowTest : public ::testing::TestWithParam<TakenWindow> {};

// The window, once on screen, is a normal one (no transient hint), and ends the run cleanly when another
// client takes it away, where Xlib would end the process with an X error and status 1.
TEST_P(TakenWindowTest, TheRunEndsCleanlyWithALineInTheLog) {
  VirtualDisplay xvfb;
  if (xvfb.display().empty()) GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb); the window runs need it";
  if (!HasProgram("xdotool") || !HasProgram("xprop"))
    GTEST_SKIP() << "xdotool and xprop are not installed (apt-get install xdotool x11-utils)";
  const TakenWindow& row = GetParam();
  TempDir dir;
  const auto file = [&](const char* name) { return ShellQuoted((dir.path() / name).string()); };
  // xdotool's --sync waits for the window to be on screen; the program shows it once it is watched.
  const std::string script = WindowEnvironment(xvfb.display()) + " " + ShellQuoted(ADDON_APPLICATION_BINARY) +
                             " --window --data-dir " + file("data") + " >" + file("out") + " 2>" + file("err") +
                             " & app=$!\n"
                             "window=$(env DISPLAY=" +
                             xvfb.display() +
                             " xdotool search --sync --onlyvisible --name 'Add-on Catalog' | head -n 1)\n"
                             "env DISPLAY=" +
                             xvfb.display() + " xprop -id \"$window\" WM_TRANSIENT_FOR >" + file("transient") +
                             " 2>&1\n"
                             "env DISPLAY=" +
                             xvfb.display() + " xdotool " + row.xdotool +
                             " \"$window\"\n"
                             "wait $app; echo $? >" +
                             file("status") + "\n";
  std::ofstream(dir.path() / "run.sh") << script;
  const int status = std::system(("timeout -s KILL 60 sh " + file("run.sh")).c_str());

  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "137 is a run that did not end by itself";
  EXPECT_EQ(ReadFileText(dir.path() / "status"), "0\n") << ReadFileText(dir.path() / "err");
  EXPECT_EQ(ReadFileText(dir.path() / "transient"), "WM_TRANSIENT_FOR:  not found.\n");
  EXPECT_EQ(ReadFileText(dir.path() / "err").find("X Error"), std::string::npos) << ReadFileText(dir.path() / "err");
  EXPECT_NE(ReadFileText(dir.path() / "data" / "log.txt")
                .find("The window was destroyed from outside the program: the run ends"),
            std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(OtherClient, TakenWindowTest,
                         ::testing::Values(TakenWindow{"Destroyed", "windowclose"},
                                           TakenWindow{"ConnectionKilled", "windowkill"}),
                         [](const auto& row) { return std::string(row.param.name); });

// ALSA names every device it fails to open in lines of its own on stderr; those go to the log file, and
// the console keeps to the program's own lines.
TEST(WindowConsoleTest, TheSoundLibrarysComplaintsGoToTheLogFileOnly) {
  VirtualDisplay xvfb;
  if (xvfb.display().empty()) GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb); the window runs need it";
  TempDir dir;
  const auto err = dir.path() / "err";
  const std::string command =
      WindowEnvironment(xvfb.display()) + " SDL_AUDIODRIVER=alsa AUDIODEV=no-such-device timeout -s KILL 60 " +
      ShellQuoted(ADDON_APPLICATION_BINARY) + " --window --seconds 0.5 --data-dir " +
      ShellQuoted((dir.path() / "data").string()) + " >/dev/null 2>" + ShellQuoted(err.string());
  const int status = std::system(command.c_str());

  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::regex ownLine(R"(\d\d:\d\d:\d\d\.\d\d\d (info|error|critical) .*)");
  std::istringstream lines(ReadFileText(err));
  for (std::string line; std::getline(lines, line);) EXPECT_TRUE(std::regex_match(line, ownLine)) << line;
  const std::string log = ReadFileText(dir.path() / "data" / "log.txt");
  EXPECT_NE(log.find("ALSA: snd_pcm_open_noupdate: Unknown PCM no-such-device"), std::string::npos) << log;
}

}  // namespace
