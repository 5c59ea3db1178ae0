/*
 * Checks that reports reach an analytics file as one JSON object per line, and that a capture
 * collects the reports sent during its lifetime. The file tests send through an Analytics opened
 * on a path in a temporary folder, then read the file back and parse it line by line, so a torn or
 * merged line fails as a parse error. The last test uses an Analytics given no file and nests two
 * captures on it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/analytics/Analytics.h"
#include "support/TestWorld.h"

namespace {

using platform::Analytics;
using platform::AnalyticsReport;

// A file that cannot be opened gives an empty list, which the callers' size checks catch; a
// malformed line makes parse throw and fails the test.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
  std::ifstream stream(file);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(stream, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

class AnalyticsFileTest : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return folder.path() / "data" / "analytics.jsonl"; }

  TempDir folder;
};

TEST_F(AnalyticsFileTest, AppendsEachKindOfReportAsOneJsonLine) {
  {
    Analytics analytics(file());
    analytics.SendEvent("Connection error",
                        {{"Error", "Cannot connect to destination host"}, {"UrlToFile", std::nullopt}});
    analytics.ReportError("500  /p/a", "");
    analytics.ReportUnhandledException(std::make_exception_ptr(std::out_of_range("past the end")));
  }

  const auto lines = ReadLines(file());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["kind"], "event");
  EXPECT_EQ(lines[0]["name"], "Connection error");
  EXPECT_EQ(lines[0]["parameters"]["Error"], "Cannot connect to destination host");
  // A parameter sent as nullopt stays in the record as an explicit null.
  EXPECT_TRUE(lines[0]["parameters"]["UrlToFile"].is_null());
  EXPECT_EQ(lines[1]["kind"], "error");
  EXPECT_EQ(lines[1]["condition"], "500  /p/a");
  EXPECT_EQ(lines[1]["stackTrace"], "");
  EXPECT_EQ(lines[2]["kind"], "exception");
  EXPECT_EQ(lines[2]["type"], "std::out_of_range");
  EXPECT_EQ(lines[2]["message"], "past the end");

  Analytics(file()).ReportError("again", "");  // a later run appends
  EXPECT_EQ(ReadLines(file()).size(), 4u);
}

TEST_F(AnalyticsFileTest, ReportsFromManyThreadsArriveWholeAndCaptured) {
  Analytics analytics(file());
  platform::AnalyticsCapture capture(analytics);
  constexpr int kThreads = 8;
  constexpr int kReports = 50;
  std::vector<std::thread> threads;
  for (int thread = 0; thread < kThreads; ++thread)
    threads.emplace_back([thread, &analytics] {
      // Thread number and report number together make each of the 400 events distinct.
      for (int report = 0; report < kReports; ++report)
        analytics.SendEvent("tick", {{"thread", std::to_string(thread)}, {"n", std::to_string(report)}});
    });
  for (auto& thread : threads) thread.join();

  // Read while the Analytics still lives, so the 8 * 50 = 400 lines must not depend on its
  // destructor to reach the file.
  EXPECT_EQ(ReadLines(file()).size(), static_cast<std::size_t>(kThreads * kReports));
  EXPECT_EQ(capture.Count(AnalyticsReport::Kind::Event), static_cast<std::size_t>(kThreads * kReports));
}

TEST(AnalyticsCaptureScope, SeesOnlyWhatIsSentWhileItLives) {
  Analytics analytics;
  analytics.ReportError("before", "");
  platform::AnalyticsCapture outer(analytics);
  {
    platform::AnalyticsCapture inner(analytics);
    analytics.ReportError("during", "trace");
    ASSERT_EQ(inner.Reports().size(), 1u);
    EXPECT_EQ(inner.Reports()[0].detail, "trace");
  }
  analytics.ReportError("after", "");
  // The outer capture has both reports sent since it was made, including the one the inner capture
  // also saw; "before" came too early for it.
  ASSERT_EQ(outer.Reports().size(), 2u);
  EXPECT_EQ(outer.Reports()[0].name, "during");
  EXPECT_EQ(outer.Reports()[1].name, "after");
}

}  // namespace
