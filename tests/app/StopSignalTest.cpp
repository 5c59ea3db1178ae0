// Ctrl+C and SIGTERM while the program runs: the frame loop sees the request and the run ends as it does
// at its end, with status 0 (outside the loop the signal ends the process at once, as by default).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>

#include "support/ProgramRun.h"
#include "support/TestWorld.h"

namespace {

using namespace std::chrono_literals;

// Waits up to `limit` for the child to end; kills it after that. Its wait status.
int WaitFor(pid_t child, std::chrono::milliseconds limit) {
  const auto giveUp = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > giveUp) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      break;
    }
    std::this_thread::sleep_for(10ms);
  }
  return status;
}

// The signal lines of the process's status (blocked, pending, caught, ignored), and its state.
std::string SignalLines(pid_t process) {
  std::istringstream status(ReadFileText("/proc/" + std::to_string(process) + "/status"));
  std::string lines;
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("State:") || line.starts_with("Sig") || line.starts_with("ShdPnd:")) lines += line + "\n";
  return lines;
}

class StopSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(StopSignalTest, ASignalDuringTheFrameLoopEndsTheRunWithStatusZero) {
  TempDir dir;
  const auto data = dir.path() / "data";
  const std::string dataDir = data.string();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The program gets the signals as a shell would start it: none blocked, none ignored, whatever this
    // threaded test process (and its race checker around fork) had at the moment it forked.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGTERM, SIG_DFL);
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, STDOUT_FILENO);
    ::dup2(quiet, STDERR_FILENO);
    ::execl(ADDON_APPLICATION_BINARY, ADDON_APPLICATION_BINARY, "--headless", "--data-dir", dataDir.c_str(), nullptr);
    ::_exit(127);
  }
  // An open-ended run is in its frame loop once the start page has opened.
  const auto giveUp = std::chrono::steady_clock::now() + 60s;
  while (ReadFileText(data / "log.txt").find("Opened page StartLoading") == std::string::npos &&
         std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(10ms);
  ::kill(child, GetParam());
  // What the kernel knew of the run's signals just after the stop was sent, for a run that then hangs.
  const std::string signalState = SignalLines(child);
  const int status = WaitFor(child, 60s);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << "\n"
                                 << signalState << "the run's log:\n"
                                 << ReadFileText(data / "log.txt");
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalTest, ::testing::Values(SIGINT, SIGTERM), [](const auto& testInfo) {
  return std::string(testInfo.param == SIGINT ? "Interrupt" : "Terminate");
});

}  // namespace
