// One running program per data folder: a second scene run on a folder another process holds says so in one
// line and ends with status 1, every file of the folder as it was; an install beside it goes ahead; and a
// holder killed with SIGKILL holds nothing. The lock is held by the test itself, or by a child that says it
// holds it through a pipe before it is killed, so no row depends on timing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TestWorld.h"

namespace {

enum class Holder { ThisTest, KilledChild };

struct SecondRun {
  const char* name;
  Holder holder;
  std::vector<std::string> arguments;
  int exitCode;
  std::string said;  // a part of the output; "{holder}" stands for the holder's process id
  bool folderUnchanged;
};

void PrintTo(const SecondRun& run, std::ostream* out) { *out << run.name; }

void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// Every file below `folder` with its bytes.
std::map<std::filesystem::path, std::string> Snapshot(const std::filesystem::path& folder) {
  std::map<std::filesystem::path, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files[entry.path()] = ReadFileText(entry.path());
  return files;
}

// Opens and locks the lock file as a running program does, writing `holder` into it.
int HoldLock(const std::filesystem::path& lockFile, pid_t holder) {
  const int descriptor = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (descriptor < 0 || ::flock(descriptor, LOCK_EX | LOCK_NB) != 0) return -1;
  // Written without allocating: a forked child of a threaded process may not.
  char text[24];
  char* end = std::to_chars(text, text + sizeof text - 1, holder).ptr;
  *end++ = '\n';
  if (::write(descriptor, text, static_cast<std::size_t>(end - text)) != end - text) return -1;
  return descriptor;
}

// A child that holds the lock, says so through a pipe and is then killed; its process id.
pid_t LockHeldByAKilledChild(const std::filesystem::path& lockFile) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    const char held = HoldLock(lockFile, ::getpid()) >= 0 ? 'y' : 'n';
    [[maybe_unused]] const auto told = ::write(ready[1], &held, 1);
    ::pause();
    ::_exit(0);
  }
  ::close(ready[1]);
  char held = 'n';
  [[maybe_unused]] const auto heard = ::read(ready[0], &held, 1);
  ::close(ready[0]);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  return held == 'y' ? child : -1;
}

class DataFolderLockTest : public ::testing::TestWithParam<SecondRun> {};

TEST_P(DataFolderLockTest, ASecondSceneRunIsRefusedUntouchedWhileAnInstallAndALaterStartGoAhead) {
  const SecondRun& run = GetParam();
  TempDir dir;
  const auto data = dir.path() / "data";
  Write(data / "log.txt", "an earlier run\n");
  Write(data / "preferences.json", R"({"SnakeBestScore": {"type": "int", "value": 12}})");
  Write(data / "consent" / "answer.json", R"({"consentGiven": true})");
  Write(data / "preferences.json.0123456789abcdef.tmp", "{");
  const auto lockFile = data / "instance.lock";
  int held = -1;
  pid_t holder = 0;
  if (run.holder == Holder::ThisTest) {
    holder = ::getpid();
    held = HoldLock(lockFile, holder);
    ASSERT_GE(held, 0);
  } else {
    holder = LockHeldByAKilledChild(lockFile);
    ASSERT_GT(holder, 0);
  }
  const auto before = Snapshot(data);

  std::string command =
      "timeout -s KILL 60 " + ShellQuoted(ADDON_APPLICATION_BINARY) + " --data-dir " + ShellQuoted(data.string());
  for (const auto& argument : run.arguments) command += " " + ShellQuoted(argument);
  const auto output = dir.path() / "output.txt";
  const int status = std::system((command + " >" + ShellQuoted(output.string()) + " 2>&1 </dev/null").c_str());
  if (held >= 0) ::close(held);

  ASSERT_TRUE(WIFEXITED(status));
  const std::string text = ReadFileText(output);
  EXPECT_EQ(WEXITSTATUS(status), run.exitCode) << text;
  std::string said = run.said;
  if (const auto at = said.find("{holder}"); at != std::string::npos) said.replace(at, 8, std::to_string(holder));
  EXPECT_NE(text.find(said), std::string::npos) << "expected «" << said << "» in\n" << text;
  if (run.folderUnchanged) {
    EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line\n" << text;
    EXPECT_EQ(Snapshot(data), before);
  }
}

const std::vector<std::string> kOneFrame = {"--headless", "--frames", "1"};

INSTANTIATE_TEST_SUITE_P(
    Runs, DataFolderLockTest,
    ::testing::Values(SecondRun{"SceneRunWhileHeld", Holder::ThisTest, kOneFrame, 1,
                                "is in use by another run of the program (process {holder})", true},
                      SecondRun{"InstallWhileHeld",
                                Holder::ThisTest,
                                {"--install", "addons/castle.zip"},
                                0,
                                "Installed: addons/castle.zip",
                                false},
                      SecondRun{"SceneRunAfterTheHolderWasKilled", Holder::KilledChild, kOneFrame, 0, "", false}),
    [](const auto& run) { return std::string(run.param.name); });

}  // namespace
