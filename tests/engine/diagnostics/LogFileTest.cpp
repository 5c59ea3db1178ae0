// The log file as a killed run or a hostile user leaves it: a FIFO or a folder is refused at once and the
// log goes on where it was; a torn last line is ended before the next entry.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/diagnostics/Log.h"
#include "support/TestFiles.h"

namespace engine {
namespace {

struct LogFileRow {
  const char* name;
  std::function<void(const std::filesystem::path& file)> prepare;
  std::string refusal;  // a part of the error logged; empty: the file is taken
  std::string before;   // what a file taken held before the entry
};

void PrintTo(const LogFileRow& row, std::ostream* stream) { *stream << row.name; }

class LogFileTable : public ::testing::TestWithParam<LogFileRow> {};

TEST_P(LogFileTable, TakesOnlyARegularFileAndStartsEachEntryOnALineOfItsOwn) {
  const LogFileRow& row = GetParam();
  test::ScratchDirectory folder;
  const auto current = folder / "current.txt";
  const auto file = folder / "log.txt";
  if (row.prepare) row.prepare(file);
  Log::OpenFile(current);
  LogCapture capture;

  Log::OpenFile(file);
  Log::Info("the entry");

  const auto target = row.refusal.empty() ? file : current;
  std::vector<std::string> lines;
  std::istringstream text(test::ReadFile(target));
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find(" info the entry"), std::string::npos) << "a line of its own: " << lines.back();
  if (row.refusal.empty()) {
    EXPECT_EQ(lines.front(), row.before);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
  } else {
    EXPECT_TRUE(capture.Contains(LogLevel::Error, file.string() + ": at /: the file " + row.refusal))
        << testing::PrintToString(capture.Entries().front().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LogFileTable,
    ::testing::Values(
        LogFileRow{"TornLastLine", [](const auto& file) { test::WriteFile(file, "2024-01-01 killed mid-li"); }, "",
                   "2024-01-01 killed mid-li"},
        LogFileRow{"EndedLastLine", [](const auto& file) { test::WriteFile(file, "an earlier run\n"); }, "",
                   "an earlier run"},
        LogFileRow{"Fifo", [](const auto& file) { ::mkfifo(file.c_str(), 0644); }, "is a FIFO, not a regular file", ""},
        LogFileRow{"Folder", [](const auto& file) { std::filesystem::create_directory(file); },
                   "is a folder, not a regular file", ""}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace engine
