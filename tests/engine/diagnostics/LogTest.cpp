/*
 * Checks the log's three outputs, which are the in-memory LogCapture, the current file and the
 * console, by writing entries through the static Log functions and reading them back. Captures are
 * covered first, including writes from many threads, then message formatting and the text produced
 * for exceptions, then switching files and the console's level filter. The output settings belong
 * to Log as a whole and outlast a single test, so the console tests restore theirs on teardown.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/diagnostics/Log.h"
#include "support/TestFiles.h"

namespace engine {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// A type declared here, so that the tests can tell whether the log names the thrown type or merely
// its standard base.
struct CatalogParseFailure : std::logic_error {
  using std::logic_error::logic_error;
};

TEST(LogCaptureTest, RecordsEveryEntryFromConcurrentThreadsExactlyOnce) {
  constexpr int kThreads = 8;
  constexpr int kInfoPerThread = 400;
  constexpr int kErrorsPerThread = 100;
  // Declared before the threads and destroyed after they are joined, so it is alive for every
  // entry they write.
  LogCapture capture;

  // Keeps the reader polling until the writers are done; it is cleared only after they are joined,
  // so reads overlap the writing from start to end.
  std::atomic<bool> writing{true};
  std::thread reader([&] {
    // Reading while others write must be as safe as the writing itself.
    while (writing.load()) {
      static_cast<void>(capture.Count(LogLevel::Info));
      static_cast<void>(capture.Contains(LogLevel::Error, "thread"));
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  std::vector<std::thread> writers;
  for (int thread = 0; thread < kThreads; ++thread) {
    writers.emplace_back([thread] {
      for (int i = 0; i < kInfoPerThread; ++i) {
        Log::Info("thread {} info {}", thread, i);
      }
      for (int i = 0; i < kErrorsPerThread; ++i) {
        Log::Error("thread {} error {}", thread, i);
      }
    });
  }
  for (auto& writer : writers) {
    writer.join();
  }
  writing.store(false);
  reader.join();

  EXPECT_EQ(capture.Count(LogLevel::Info), static_cast<std::size_t>(kThreads * kInfoPerThread));
  EXPECT_EQ(capture.Count(LogLevel::Error), static_cast<std::size_t>(kThreads * kErrorsPerThread));
  EXPECT_EQ(capture.Count(LogLevel::Exception), 0u);
  // The counts above show that nothing is lost or added in total, and the set shows that no entry
  // replaced another. Thread number, index and the word info or error make each message unique, so
  // 8 * (400 + 100) = 4000 distinct texts are expected.
  std::set<std::string> distinct;
  for (const auto& entry : capture.Entries()) {
    distinct.insert(entry.message);
  }
  EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kThreads * (kInfoPerThread + kErrorsPerThread)));
  EXPECT_TRUE(distinct.count("thread 7 error 99"));
}

TEST(LogCaptureTest, SeesOnlyEntriesWrittenWhileAliveAndSinceTheLastClear) {
  Log::Info("before any capture");
  {
    // The inner block ends this capture before the second one is made, because two may not exist
    // at the same time.
    LogCapture first;
    Log::Info("into the first capture");
    EXPECT_TRUE(first.Contains(LogLevel::Info, "into the first"));
    first.Clear();
    EXPECT_TRUE(first.Entries().empty());
    Log::Error("after clearing");
    ASSERT_EQ(first.Entries().size(), 1u);
    EXPECT_EQ(first.Entries()[0].level, LogLevel::Error);
    EXPECT_EQ(first.Entries()[0].message, "after clearing");
  }
  LogCapture second;
  Log::Info("into the second capture");
  ASSERT_EQ(second.Entries().size(), 1u);
  EXPECT_EQ(second.Entries()[0].message, "into the second capture");
}

TEST(LogCaptureTest, LevelAndSubstringMustBothMatch) {
  LogCapture capture;
  Log::Info("volume changed");
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "volume"));
  EXPECT_FALSE(capture.Contains(LogLevel::Error, "volume"));
  EXPECT_FALSE(capture.Contains(LogLevel::Info, "brightness"));
}

TEST(LogCaptureDeathTest, RefusesASecondCaptureAtTheSameTime) {
  // The threadsafe style runs the death test in a freshly started process instead of just forking,
  // which matters once other tests have started threads. In builds with NDEBUG, EXPECT_DEBUG_DEATH
  // runs the statement without expecting it to die.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEBUG_DEATH(
      {
        LogCapture first;
        LogCapture second;
      },
      "only one LogCapture");
}

TEST(LogTest, PlainMessagesAreWrittenLiterallyAndFormattedOnesAreExpanded) {
  LogCapture capture;
  // With no arguments the text is not treated as a format string, so braces from outside data
  // neither fail nor vanish.
  Log::Info("braces {} stay {0} as written");
  Log::Info("{} of {} add-ons", 3, "five");
  Log::Error("status {:03d}", 7);
  const auto entries = capture.Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].message, "braces {} stay {0} as written");
  EXPECT_EQ(entries[1].message, "3 of five add-ons");
  EXPECT_EQ(entries[2].level, LogLevel::Error);
  EXPECT_EQ(entries[2].message, "status 007");
}

struct ExceptionCase {
  const char* name;
  // Builds the exception when the test runs, not when the rows are registered; a null pointer is a
  // valid result and has a row of its own.
  std::function<std::exception_ptr()> make;
  std::vector<std::string> expectedParts;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes.
void PrintTo(const ExceptionCase& param, std::ostream* stream) { *stream << param.name; }

// Turns whatever the function throws into an exception_ptr, or gives null if it returns normally.
// It serves exceptions that arise only by being thrown, such as nested ones.
std::exception_ptr Capture(const std::function<void()>& thrower) {
  try {
    thrower();
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

class LogExceptionTest : public ::testing::TestWithParam<ExceptionCase> {};

TEST_P(LogExceptionTest, WritesContextTypeAndMessageAtExceptionLevel) {
  LogCapture capture;
  Log::Exception(GetParam().make(), "loading the catalog");

  const auto entries = capture.Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].level, LogLevel::Exception);
  // The context comes first, followed by a colon and a space, and the rows' expected parts are
  // then looked for anywhere in the message.
  EXPECT_THAT(entries[0].message, StartsWith("loading the catalog: "));
  for (const auto& part : GetParam().expectedParts) {
    EXPECT_THAT(entries[0].message, HasSubstr(part));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LogExceptionTest,
    ::testing::Values(
        ExceptionCase{"StandardException",
                      [] { return std::make_exception_ptr(std::runtime_error("disk is full")); },
                      {"std::runtime_error: disk is full"}},
        ExceptionCase{"OwnExceptionType",
                      [] { return std::make_exception_ptr(CatalogParseFailure("missing name")); },
                      {"CatalogParseFailure: missing name"}},
        ExceptionCase{"NestedCause",
                      [] {
                        return Capture([] {
                          try {
                            throw std::invalid_argument("bad address");
                          } catch (...) {
                            // Must run inside the handler: throw_with_nested stores the exception
                            // being handled as the cause, and outside a handler there would be
                            // none to store.
                            std::throw_with_nested(std::runtime_error("download failed"));
                          }
                        });
                      },
                      {"download failed", "caused by std::invalid_argument: bad address"}},
        ExceptionCase{"NotAStandardException", [] { return std::make_exception_ptr(42); }, {"exception of type int"}},
        ExceptionCase{"NoException", [] { return std::exception_ptr(); }, {"no exception"}}),
    [](const ::testing::TestParamInfo<ExceptionCase>& testCase) { return testCase.param.name; });

TEST(LogTest, ExceptionGivenByBaseReferenceNamesTheThrownType) {
  LogCapture capture;
  // The const reference keeps the temporary alive to the end of the test. Its static type is
  // std::exception, so the log has to take the name from the dynamic type.
  const std::exception& error = CatalogParseFailure("unexpected end");
  Log::Exception(error, "");
  ASSERT_EQ(capture.Entries().size(), 1u);
  EXPECT_EQ(capture.Entries()[0].level, LogLevel::Exception);
  // The message starts with the type's namespace, so an empty context leaves no stray separator in
  // front.
  EXPECT_THAT(capture.Entries()[0].message, StartsWith("engine::"));
  EXPECT_THAT(capture.Entries()[0].message, HasSubstr("CatalogParseFailure: unexpected end"));
}

TEST(LogTest, OpenFileMovesTheLogToTheLatestFileAndAppends) {
  test::ScratchDirectory folder;
  // The folder "created" does not exist yet, so opening this file also has to make its parent.
  const auto first = folder / "created" / "first.txt";
  const auto second = folder / "second.txt";

  Log::OpenFile(first);
  Log::Info("line for the first file");
  Log::OpenFile(second);
  Log::Error("line for the second file");
  // Returning to a file used before must append: the first line is expected to be still there
  // beside the new one.
  Log::OpenFile(first);
  Log::Info("first file again");

  const std::string firstText = test::ReadFile(first);
  const std::string secondText = test::ReadFile(second);
  EXPECT_THAT(firstText, HasSubstr("line for the first file"));
  EXPECT_THAT(firstText, HasSubstr("first file again"));
  EXPECT_THAT(firstText, Not(HasSubstr("line for the second file")));
  EXPECT_THAT(secondText, HasSubstr("line for the second file"));
  EXPECT_THAT(secondText, Not(HasSubstr("first file again")));
}

TEST(LogTest, FileThatCannotBeOpenedIsReportedAndTheCurrentOneKept) {
  test::ScratchDirectory folder;
  const auto current = folder / "log.txt";
  // A regular file stands where the path needs a folder, so the open fails whatever permissions
  // the test runs with.
  test::WriteFile(folder / "plain-file", "not a folder");
  Log::OpenFile(current);

  LogCapture capture;
  Log::OpenFile(folder / "plain-file" / "log.txt");
  Log::Info("still logging");

  // The failure is logged as an error that names the path, and the next entry still lands in the
  // file opened before.
  EXPECT_TRUE(capture.Contains(LogLevel::Error, (folder / "plain-file" / "log.txt").string()));
  EXPECT_THAT(test::ReadFile(current), HasSubstr("still logging"));
}

// Restores the silence that the test environment set up, even when a test fails.
class ConsoleLevelTest : public ::testing::Test {
 protected:
  void TearDown() override { Log::SetConsoleLevel(std::nullopt); }
};

TEST_F(ConsoleLevelTest, WritesOnlyEntriesAtOrAboveTheLevelAndNothingWhenSilenced) {
  Log::SetConsoleLevel(LogLevel::Error);
  ::testing::internal::CaptureStderr();
  Log::Info("console info line");
  Log::Error("console error line");
  // Exception ranks above Error, so this passes the filter that holds back the info line.
  Log::Exception(std::runtime_error("console failure"), "console context");
  const std::string filtered = ::testing::internal::GetCapturedStderr();

  Log::SetConsoleLevel(std::nullopt);
  ::testing::internal::CaptureStderr();
  // With no level set even an exception stays off the console, and the captured text must be
  // exactly empty.
  Log::Exception(std::runtime_error("silenced failure"), "silenced");
  const std::string silenced = ::testing::internal::GetCapturedStderr();

  EXPECT_THAT(filtered, Not(HasSubstr("console info line")));
  EXPECT_THAT(filtered, HasSubstr("console error line"));
  EXPECT_THAT(filtered, HasSubstr("console context: std::runtime_error: console failure"));
  EXPECT_EQ(silenced, "");
}

// What other programs and libraries say is kept in the file, and the console shows the program's own lines.
TEST_F(ConsoleLevelTest, DetailsReachTheFileAndCapturesButNotTheConsole) {
  test::ScratchDirectory folder;
  const auto file = folder / "log.txt";
  Log::OpenFile(file);
  LogCapture capture;
  Log::SetConsoleLevel(LogLevel::Info);
  ::testing::internal::CaptureStderr();
  // Detail stays off the console even at level Info, while the file and the capture receive it
  // under its own level.
  Log::Detail("ALSA: {}", "a library's own line");
  Log::Info("the program's own line");
  const std::string console = ::testing::internal::GetCapturedStderr();

  EXPECT_THAT(console, Not(HasSubstr("a library's own line")));
  EXPECT_THAT(console, HasSubstr("the program's own line"));
  EXPECT_THAT(test::ReadFile(file), HasSubstr("ALSA: a library's own line"));
  EXPECT_TRUE(capture.Contains(LogLevel::Detail, "ALSA: a library's own line"));
  EXPECT_FALSE(capture.Contains(LogLevel::Info, "ALSA: a library's own line"));
}

}  // namespace
}  // namespace engine
