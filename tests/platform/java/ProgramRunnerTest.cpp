#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/diagnostics/Log.h"
#include "platform/java/ProgramOutputLog.h"
#include "platform/java/ProgramRunner.h"
#include "support/ProgramRun.h"
#include "support/TestWorld.h"

namespace {

using platform::java::ProgramOutcome;
using platform::java::ProgramRunner;
using Kind = ProgramOutcome::Kind;

// Sets an environment variable while alive.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (_old)
      setenv(_name, _old->c_str(), 1);
    else
      unsetenv(_name);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* _name;
  std::optional<std::string> _old;
};

// The working folder while alive.
class ScopedWorkingFolder {
 public:
  explicit ScopedWorkingFolder(const std::filesystem::path& folder) : _old(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~ScopedWorkingFolder() { std::filesystem::current_path(_old); }
  ScopedWorkingFolder(const ScopedWorkingFolder&) = delete;
  ScopedWorkingFolder& operator=(const ScopedWorkingFolder&) = delete;

 private:
  std::filesystem::path _old;
};

// A program `tool` in `folder` that writes where it lives to `record`.
void WriteTool(const std::filesystem::path& folder, const std::filesystem::path& record, bool executable = true) {
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "tool") << "#!/bin/sh\necho '" << folder.filename().string() << "' > '" << record.string()
                                 << "'\n";
  std::filesystem::permissions(folder / "tool",
                               executable ? std::filesystem::perms::owner_all
                                          : std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

struct LookupRow {
  const char* name;
  // PATH, with {scratch} for the scratch folder, which is also the working folder.
  std::string searchPath;
  Kind expected;
  // The folder of the tool that ran, or empty for none.
  std::string ran;
};

void PrintTo(const LookupRow& row, std::ostream* stream) { *stream << row.name; }

class ProgramLookups : public ::testing::TestWithParam<LookupRow> {};

// The scratch folder holds `tool` itself (the working folder), in bin/ and, not executable, in plain/.
TEST_P(ProgramLookups, FindANamedProgramInTheAbsoluteFoldersOfPathOnly) {
  const LookupRow& row = GetParam();
  TempDir scratch;
  const auto record = scratch.path() / "ran.txt";
  WriteTool(scratch.path(), record);
  WriteTool(scratch.path() / "bin", record);
  WriteTool(scratch.path() / "plain", record, false);
  std::string searchPath = row.searchPath;
  for (std::size_t at; (at = searchPath.find("{scratch}")) != std::string::npos;)
    searchPath.replace(at, 9, scratch.path().string());
  const ScopedWorkingFolder working(scratch.path());
  const ScopedVariable path("PATH", searchPath);

  const ProgramOutcome outcome = ProgramRunner().Run({"tool"}, engine::Milliseconds(60'000));

  EXPECT_EQ(outcome.kind, row.expected);
  if (row.ran.empty())
    EXPECT_FALSE(std::filesystem::exists(record));
  else
    EXPECT_EQ(ReadFileText(record), row.ran + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Path, ProgramLookups,
    ::testing::Values(LookupRow{"FoundInAnAbsoluteFolder", "/no/such/folder:{scratch}/bin", Kind::Exited, "bin"},
                      LookupRow{"NotExecutableIsPassedOver", "{scratch}/plain:{scratch}/bin", Kind::Exited, "bin"},
                      LookupRow{"EmptyEntryIsNotTheWorkingFolder", "/no/such/folder::", Kind::NotFound, ""},
                      LookupRow{"DotIsNotTheWorkingFolder", ".", Kind::NotFound, ""},
                      LookupRow{"RelativeFolderIsSkipped", "bin", Kind::NotFound, ""}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The entries of the log that a program of that name wrote: details, which the console does not show.
std::vector<std::string> OutputOf(const engine::LogCapture& log, const std::string& program) {
  std::vector<std::string> lines;
  for (const auto& entry : log.Entries())
    if (entry.level == engine::LogLevel::Detail && entry.message.starts_with(program + ": "))
      lines.push_back(entry.message.substr(program.size() + 2));
  return lines;
}

TEST(ProgramRunnerTest, OutputGoesToTheLogBoundedAndNotToThisProcesssOutput) {
  engine::LogCapture log;
  engine::Log::SetConsoleLevel(std::nullopt);
  const std::size_t logged = platform::java::ProgramOutputLog::kLoggedBytes;
  // Two lines on stdout, one on stderr, then a line far beyond the bound.
  const std::string script = "printf 'first\\n'; printf 'second\\n' >&2; head -c 9000 /dev/zero | tr '\\0' x";
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();

  const ProgramOutcome outcome = ProgramRunner().Run({"sh", "-c", script}, engine::Milliseconds(60'000));

  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(outcome.kind, Kind::Exited);
  const std::size_t kept = logged - 13;
  EXPECT_EQ(OutputOf(log, "sh"),
            (std::vector<std::string>{"first", "second", std::string(kept, 'x'),
                                      std::to_string(9000 - kept) + " more bytes of output left out of the log"}));
}

// The children of this process, running or ended and not reaped yet.
std::size_t Children() {
  std::size_t children = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string text;
    if (!stat || !std::getline(stat, text)) continue;
    // pid (name) state ppid ...: the name may hold anything but ends at the last ')'.
    std::istringstream rest(text.substr(text.rfind(')') + 1));
    char state = 0;
    pid_t parent = 0;
    rest >> state >> parent;
    if (parent == getpid()) ++children;
  }
  return children;
}

TEST(ProgramRunnerTest, AProgramThatEndsAfterTheWaitIsReapedWhileTheRunnerLives) {
  TempDir scratch;
  const auto go = scratch.path() / "go.fifo";
  ASSERT_EQ(mkfifo(go.c_str(), 0600), 0);
  ProgramRunner runner;

  const auto exit = runner.Start({"sh", "-c", "read line < '" + go.string() + "'"});
  EXPECT_FALSE(exit->WaitFor(engine::Milliseconds(0)).has_value());
  EXPECT_EQ(Children(), 1u);
  // Opening the FIFO waits for the program to open it too; then it reads the line and ends.
  std::ofstream(go) << "go\n";

  // Its end is told only once it has been reaped: an ended child that nobody waits for stays a zombie.
  const auto outcome = exit->WaitFor(engine::Milliseconds(60'000));
  ASSERT_TRUE(outcome.has_value());
  EXPECT_EQ(outcome->kind, Kind::Exited);
  EXPECT_EQ(Children(), 0u);
}

}  // namespace
