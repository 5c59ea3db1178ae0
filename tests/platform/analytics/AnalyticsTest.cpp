/*
 * Checks that analytics reports reach a JSON Lines file and in-memory captures. The file tests
 * send reports through Analytics and then read the file back, one JSON object a line, after a
 * single run, a second run, several threads at once and various earlier states of the file. The
 * capture test works without a file and shows that nested captures each collect what is sent
 * during their own lifetime.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/diagnostics/Log.h"
#include "platform/analytics/Analytics.h"
#include "support/TestWorld.h"

namespace {

using platform::Analytics;
using platform::AnalyticsReport;

// Parsing throws on a torn, interleaved or blank line, so a successful return also proves that
// each line is whole JSON. A file that cannot be opened gives an empty list, which the size checks
// of the callers catch.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
  std::ifstream stream(file);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(stream, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

class AnalyticsFileTest : public ::testing::Test {
 protected:
  // The fixture does not create the data folder, so the tests also need Analytics to create it.
  std::filesystem::path file() const { return folder.path() / "data" / "analytics.jsonl"; }

  TempDir folder;
};

TEST_F(AnalyticsFileTest, AppendsEachKindOfReportAsOneJsonLine) {
  {
    Analytics analytics(file());
    // A parameter without a value is written as null, not left out; the check of UrlToFile below
    // depends on that.
    analytics.SendEvent("Connection error",
                        {{"Error", "Cannot connect to destination host"}, {"UrlToFile", std::nullopt}});
    analytics.ReportError("500  /p/a", "");
    analytics.ReportUnhandledException(std::make_exception_ptr(std::out_of_range("past the end")));
  }

  const auto lines = ReadLines(file());
  // Stops the test here if a line is missing, since the indexing below would run past the end.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["kind"], "event");
  EXPECT_EQ(lines[0]["name"], "Connection error");
  EXPECT_EQ(lines[0]["parameters"]["Error"], "Cannot connect to destination host");
  EXPECT_TRUE(lines[0]["parameters"]["UrlToFile"].is_null());
  EXPECT_EQ(lines[1]["kind"], "error");
  EXPECT_EQ(lines[1]["condition"], "500  /p/a");
  EXPECT_EQ(lines[1]["stackTrace"], "");
  EXPECT_EQ(lines[2]["kind"], "exception");
  EXPECT_EQ(lines[2]["type"], "std::out_of_range");
  EXPECT_EQ(lines[2]["message"], "past the end");

  // Three lines from the first object and one from this one make four; a file truncated on opening
  // would hold one.
  Analytics(file()).ReportError("again", "");  // a later run appends
  EXPECT_EQ(ReadLines(file()).size(), 4u);
}

TEST_F(AnalyticsFileTest, ReportsFromManyThreadsArriveWholeAndCaptured) {
  Analytics analytics(file());
  platform::AnalyticsCapture capture(analytics);
  constexpr int kThreads = 8;
  constexpr int kReports = 50;
  std::vector<std::thread> threads;
  // The thread number is captured by value because the loop changes it; analytics is shared by
  // reference and outlives the threads, which are joined below.
  for (int thread = 0; thread < kThreads; ++thread)
    threads.emplace_back([thread, &analytics] {
      for (int report = 0; report < kReports; ++report)
        analytics.SendEvent("tick", {{"thread", std::to_string(thread)}, {"n", std::to_string(report)}});
    });
  for (auto& thread : threads) thread.join();

  // 8 threads with 50 reports each make 400. The file is read while analytics still lives, so
  // reports must be written out without waiting for its destructor.
  EXPECT_EQ(ReadLines(file()).size(), static_cast<std::size_t>(kThreads * kReports));
  EXPECT_EQ(capture.Count(AnalyticsReport::Kind::Event), static_cast<std::size_t>(kThreads * kReports));
}

// The reports file as a killed run or a hostile user leaves it: each report starts on a line of its own,
// and a FIFO is refused at once instead of holding the start in open().
struct ReportsFileRow {
  const char* name;
  // Brings the file into its earlier state; null leaves it absent.
  std::function<void(const std::filesystem::path& file)> prepare;
  std::vector<std::string> earlier;  // the lines before the new report; none: the file is refused
};

// GoogleTest finds this by argument type and prints the row's name instead of its raw bytes.
void PrintTo(const ReportsFileRow& row, std::ostream* stream) { *stream << row.name; }

class ReportsFileTable : public ::testing::TestWithParam<ReportsFileRow> {};

TEST_P(ReportsFileTable, EachReportStartsOnALineOfItsOwnInARegularFileOnly) {
  const ReportsFileRow& row = GetParam();
  TempDir folder;
  const auto file = folder.path() / "analytics.jsonl";
  if (row.prepare) row.prepare(file);
  // Has to exist before Analytics does, or an error logged while the file is opened would be
  // missed.
  engine::LogCapture log;

  Analytics(file).ReportError("after the earlier run", "");

  // Returns before the stream below, because opening a FIFO for reading blocks until somebody
  // opens it for writing.
  if (!std::filesystem::is_regular_file(file)) {
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, file.string() + ": at /: the file is a FIFO, not a regular file"));
    return;
  }
  // Read as raw text, not with ReadLines, since a torn line is not valid JSON.
  std::ifstream stream(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  // FirstRun expects 0 + 1 = 1 line. TornLastLine expects 2: the fragment, ended by a newline it
  // did not have, and the new report. Stopping here also keeps end() - 1 and back() valid.
  ASSERT_EQ(lines.size(), row.earlier.size() + 1);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end() - 1), row.earlier);
  EXPECT_EQ(nlohmann::json::parse(lines.back())["condition"], "after the earlier run");
}

void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

INSTANTIATE_TEST_SUITE_P(
    Rows, ReportsFileTable,
    ::testing::Values(
        ReportsFileRow{"FirstRun", nullptr, {}},
        ReportsFileRow{"EndedLastLine",
                       [](const auto& file) { Write(file, "{\"kind\": \"error\"}\n"); },
                       {"{\"kind\": \"error\"}"}},
        ReportsFileRow{"TornLastLine", [](const auto& file) { Write(file, "{\"kind\": \"err"); }, {"{\"kind\": \"err"}},
        ReportsFileRow{"Fifo", [](const auto& file) { ::mkfifo(file.c_str(), 0644); }, {}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(AnalyticsCaptureScope, SeesOnlyWhatIsSentWhileItLives) {
  Analytics analytics;
  analytics.ReportError("before", "");
  // Reports pass through both captures while they are nested: outer gets "during" and "after",
  // inner only "during", and "before" reaches neither. Destroying inner must leave outer attached.
  platform::AnalyticsCapture outer(analytics);
  {
    platform::AnalyticsCapture inner(analytics);
    analytics.ReportError("during", "trace");
    ASSERT_EQ(inner.Reports().size(), 1u);
    // An error report keeps its condition in name and its stack trace in detail.
    EXPECT_EQ(inner.Reports()[0].detail, "trace");
  }
  analytics.ReportError("after", "");
  ASSERT_EQ(outer.Reports().size(), 2u);
  EXPECT_EQ(outer.Reports()[0].name, "during");
  EXPECT_EQ(outer.Reports()[1].name, "after");
}

}  // namespace
