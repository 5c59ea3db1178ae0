// The address handed to the desktop's opener as one argument, never read by a shell, and its answer awaited
// without holding up the frames.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include "engine/async/Task.h"
#include "engine/diagnostics/Log.h"
#include "platform/desktop/url/SystemUrlOpener.h"
#include "support/ProgramRun.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* kAddress = "https://store.example.com/store/apps/details?id=test";

// Bridges a coroutine to plain test code. The value stays empty until the task has answered, so
// has_value doubles as the finished flag. It is held by reference and must outlive the returned
// task.
engine::Task<> AwaitInto(engine::Task<bool> opening, std::optional<bool>& opened) { opened = co_await opening; }

// Opens `address` with `opener` and steps frames until it has answered.
std::optional<bool> OpenWith(TestWorld& world, platform::url::SystemUrlOpener& opener,
                             const std::string& address = kAddress) {
  // Declared before the waiting task, so it is destroyed after the coroutine that writes to it.
  std::optional<bool> opened;
  auto waiting = AwaitInto(opener.OpenUrl(address), opened);
  world.StepUntil([&] { return opened.has_value(); });
  return opened;
}

// A shell script `body` as the opener program in `dir`.
std::filesystem::path WriteOpener(const TempDir& dir, const std::string& body) {
  const auto opener = dir.path() / "opener.sh";
  // The temporary stream closes at the end of this statement. The script is then complete on disk
  // and no longer open for writing, which would make Linux refuse to execute it.
  std::ofstream(opener) << "#!/bin/sh\n" << body << "\n";
  // Includes the execute permission, without which the script could not be started as a program.
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  return opener;
}

TEST(SystemUrlOpenerTest, TheAddressReachesTheOpenerAsOneArgumentAfterItsOwn) {
  TestWorld world;
  TempDir dir;
  const auto opened = dir.path() / "opened.txt";
  // The script writes each argument on a line of its own, so an address split into several
  // arguments would show as extra lines.
  const auto opener = WriteOpener(
      dir, "for argument in \"$@\"; do printf '%s\\n' \"$argument\"; done > " + ShellQuoted(opened.string()));
  // Holds a space, a semicolon, both forms of command substitution, an ampersand and a pipe. Read
  // by a shell, it would be cut apart and its touch command would create a file named pwned.
  const std::string address = "https://store.example.com/a b;touch $(echo pwned)`id`&x=1|y";
  platform::url::SystemUrlOpener systemOpener(opener.string(), {"--new-window"}, engine::Milliseconds(60'000));

  EXPECT_EQ(OpenWith(world, systemOpener, address), true);
  EXPECT_EQ(ReadFileText(opened), "--new-window\n" + address + "\n");
  // The path is relative because a touch run from the address would create the file in the working
  // directory.
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

struct AnswerCase {
  const char* name;
  const char* opener;  // the opener script's body; null: no such program
  bool opened;
  engine::LogLevel level;
  const char* logged;
};

void PrintTo(const AnswerCase& c, std::ostream* stream) { *stream << c.name; }

class OpenerAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

// Each row sets how the opener ends and expects both the answer and a log line at the given level.
// Exit status 0 gives true; another status, a signal or a program that cannot be found gives
// false.
TEST_P(OpenerAnswerTest, TheOpenersExitTellsWhetherTheAddressWasOpened) {
  const AnswerCase c = GetParam();
  TestWorld world;
  TempDir dir;
  // A row without a script body gets a path where no program exists, so starting it is what fails.
  const std::string program = c.opener != nullptr ? WriteOpener(dir, c.opener).string() : "/nonexistent/opener";
  platform::url::SystemUrlOpener opener(program, {}, engine::Milliseconds(60'000));

  EXPECT_EQ(OpenWith(world, opener), c.opened);
  EXPECT_TRUE(world.log().Contains(c.level, c.logged)) << c.logged;
}

// The Killed row has the script send signal 9 to itself through $$, its own process id, so it ends
// without any exit status.
INSTANTIATE_TEST_SUITE_P(EveryEnd, OpenerAnswerTest,
                         ::testing::Values(AnswerCase{"Opened", "exit 0", true, engine::LogLevel::Info, "Handed "},
                                           AnswerCase{"NoBrowserBehindIt", "echo 'lynx: not found' >&2; exit 3", false,
                                                      engine::LogLevel::Error, "exited with status 3"},
                                           AnswerCase{"Killed", "kill -KILL $$", false, engine::LogLevel::Error,
                                                      "ended by signal 9"},
                                           AnswerCase{"NoOpener", nullptr, false, engine::LogLevel::Error,
                                                      "there is no program /nonexistent/opener"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// With a longest wait of 0 ms the opener is still running when the wait ends, and that counts as
// opened. The pipe keeps the script blocked, so the result does not depend on timing.
TEST(SystemUrlOpenerTest, AnOpenerStillRunningAfterTheLongestWaitHasOpenedTheAddress) {
  TestWorld world;
  TempDir dir;
  const auto go = dir.path() / "go.fifo";
  // Opening a pipe for reading blocks until someone opens it for writing. If it could not be made,
  // the script's read would fail at once and the case would no longer be tested, hence the assert.
  ASSERT_EQ(mkfifo(go.c_str(), 0600), 0);
  // It cannot end before the test lets it: a browser the user keeps open.
  platform::url::SystemUrlOpener opener(WriteOpener(dir, "read line < " + ShellQuoted(go.string())).string(), {},
                                        engine::Milliseconds(0));

  EXPECT_EQ(OpenWith(world, opener), true);
  // Opening the writing end releases the script, whose read then gets its line and ends, so no
  // process is left waiting.
  std::ofstream(go) << "go\n";
}

TEST(SystemUrlOpenerTest, AnAddressWithANulIsNotHandedOn) {
  TestWorld world;
  TempDir dir;
  const auto ran = dir.path() / "ran";
  platform::url::SystemUrlOpener opener(WriteOpener(dir, "touch " + ShellQuoted(ran.string())).string(), {},
                                        engine::Milliseconds(60'000));

  // The length is given because construction from a plain literal would stop at the NUL, after 26
  // characters. The 45 are those 26, the NUL and the 18 behind it.
  EXPECT_EQ(OpenWith(world, opener, std::string("https://store.example.com/\0https://elsewhere/", 45)), false);
  // The script's only act is to create this file, so its absence shows that the opener was not
  // started with a shortened address.
  EXPECT_FALSE(std::filesystem::exists(ran));
}

}  // namespace
