/*
 * Checks how a LoadStatus, made of a code, an optional error text and an optional location, turns
 * into a LoadResult and which reports it sends on the way. Classify runs one classification in a
 * fresh TestWorld and flattens what reached the log and analytics into a list of strings, which
 * the table compares exactly. The tests after the table look at what those strings leave out: the
 * order within each sink, event parameters and message text. Captures have to be in place before
 * the LoadStatus method under test is called, since its reports are side effects.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/diagnostics/Log.h"
#include "loading/LoadStatus.h"
#include "platform/analytics/Analytics.h"
#include "support/TestWorld.h"

namespace {

using Assets::Scripts::FileLoaders::LoadStatus;
using platform::AnalyticsReport;
using Scripts::FileLoaders::LoadResult;

// What a classification sent: the kinds in order, as "log:<level>" and "analytics:<kind>".
struct Classified {
  LoadResult result;
  // Log entries come first and analytics reports after them, whatever order they were sent in.
  std::vector<std::string> reports;
};

// Clearing the log after the world is built drops the entries of its start-up, so that the list
// holds only what GetLoadResult caused.
Classified Classify(const LoadStatus& status) {
  engine::Log::SetConsoleLevel(std::nullopt);
  TestWorld world;
  engine::LogCapture& log = world.log();
  log.Clear();
  platform::AnalyticsCapture analytics(world.analytics());
  Classified classified{status.GetLoadResult(), {}};
  // The two report kinds go to different sinks; their relative order is checked in the order tests below.
  for (const auto& entry : log.Entries())
    classified.reports.push_back(entry.level == engine::LogLevel::Error ? "log:error" : "log:info");
  // The labels are two-way: a report that is not an Event counts as "analytics:error", just as a
  // log entry of any level but Error counts as "log:info", a warning included.
  for (const auto& report : analytics.Reports())
    classified.reports.push_back(report.kind == AnalyticsReport::Kind::Event ? "analytics:event" : "analytics:error");
  return classified;
}

// One case of the table. `reports` is the complete expected list, so an extra report fails the row
// as much as a missing one.
struct Row {
  const char* name;
  std::int64_t code;
  std::optional<std::string> error;
  LoadResult expected;
  std::vector<std::string> reports;
};

// GoogleTest finds this overload by argument lookup and prints the row's name in failure messages
// in place of its raw bytes.
void PrintTo(const Row& row, std::ostream* stream) { *stream << row.name; }

const std::vector<std::string> kNone{};
const std::vector<std::string> kEvent{"log:info", "analytics:event"};
const std::vector<std::string> kError{"log:error", "analytics:error"};
// Both log entries stand before both analytics reports because Classify reads one sink after the
// other; this is not the order of sending across the sinks.
const std::vector<std::string> kErrorThenEvent{"log:error", "log:info", "analytics:error", "analytics:event"};

class GetLoadResultTable : public ::testing::TestWithParam<Row> {};

TEST_P(GetLoadResultTable, ClassifiesAndReports) {
  const Row& row = GetParam();
  const auto classified = Classify(LoadStatus(row.code, row.error, "file:///packaged/addon.addon"));
  EXPECT_EQ(classified.result, row.expected);
  EXPECT_EQ(classified.reports, row.reports);
}

// The rows pin down precedence. Code 200 is Success even with an error text. With code 0 the text
// decides: "Request aborted" wins over a connection phrase in the same text, a phrase also matches
// inside a longer text ("Failed to receive data: reset"), and case matters, so "request timeout"
// is an UnknownError. An unmatched text sends an error and an event, an empty or absent one only
// the error. The Bad Gateway text gives InternalError with code 0, but UnknownError with code 502.
INSTANTIATE_TEST_SUITE_P(
    Rows, GetLoadResultTable,
    ::testing::Values(
        Row{"Ok", 200, std::nullopt, LoadResult::Success, kNone},
        Row{"OkWithErrorText", 200, "Failed to receive data", LoadResult::Success, kNone},
        Row{"Aborted", 0, "Request aborted", LoadResult::Cancel, kNone},
        Row{"AbortedBeatsConnectionPhrase", 0, "Cannot connect to destination host; Request aborted",
            LoadResult::Cancel, kNone},
        Row{"CannotResolve", 0, "Cannot resolve destination host", LoadResult::ConnectionError, kEvent},
        Row{"CannotConnect", 0, "Cannot connect to destination host", LoadResult::ConnectionError, kEvent},
        Row{"ReceiveFailed", 0, "Failed to receive data: reset", LoadResult::ConnectionError, kEvent},
        Row{"NoData", 0, "Received no data in response", LoadResult::ConnectionError, kEvent},
        Row{"CaCertificate", 0, "SSL CA certificate error", LoadResult::InternalError, kNone},
        Row{"SslConnection", 0, "Unable to complete SSL connection", LoadResult::InternalError, kNone},
        Row{"BadGatewayTextWithCode0", 0, "502 HTTP/1.1 502 Bad Gateway", LoadResult::InternalError, kEvent},
        Row{"Timeout", 0, "Request timeout", LoadResult::ConnectionError, kEvent},
        Row{"TimeoutInLowerCase", 0, "request timeout", LoadResult::UnknownError, kErrorThenEvent},
        Row{"OtherText", 0, "Something else", LoadResult::UnknownError, kErrorThenEvent},
        Row{"EmptyText", 0, "", LoadResult::UnknownError, kError},
        Row{"NoText", 0, std::nullopt, LoadResult::UnknownError, kError},
        Row{"NotFound", 404, "HTTP/1.1 404 Not Found", LoadResult::InternalError, kNone},
        Row{"ServerError", 500, "HTTP/1.1 500 Internal Server Error", LoadResult::UnknownError, kError},
        Row{"BadGatewayCode", 502, "502 HTTP/1.1 502 Bad Gateway", LoadResult::UnknownError, kError},
        Row{"PartialContent", 206, std::nullopt, LoadResult::UnknownError, kError}),
    [](const auto& row) { return std::string(row.param.name); });

// "odd failure" matches no known phrase, so with code 0 both reports go out. Order is checked
// within each sink, not between them.
TEST(LoadStatusReports, ErrorThenEventArriveInThatOrder) {
  TestWorld world;
  platform::AnalyticsCapture analytics(world.analytics());
  engine::LogCapture& log = world.log();
  log.Clear();
  LoadStatus(0, "odd failure", "/packaged/a").GetLoadResult();
  const auto reports = analytics.Reports();
  // The size is asserted first because indexing a shorter vector would be undefined behaviour.
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].kind, AnalyticsReport::Kind::Error);
  EXPECT_EQ(reports[1].kind, AnalyticsReport::Kind::Event);
  const auto entries = log.Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].level, engine::LogLevel::Error);
  EXPECT_EQ(entries[1].level, engine::LogLevel::Info);
}

TEST(LoadStatusReports, EventCarriesErrorAndLocationInOrder) {
  TestWorld world;
  platform::AnalyticsCapture analytics(world.analytics());
  engine::LogCapture& log = world.log();
  log.Clear();
  // ReportEvent is called directly, so no classification takes part and exactly one report is due.
  LoadStatus(0, "Cannot connect to destination host", "http://127.0.0.1:9/a").ReportEvent();
  const auto reports = analytics.Reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].name, "Connection error");
  const platform::AnalyticsParameters expected{{"Error", "Cannot connect to destination host"},
                                               {"UrlToFile", "http://127.0.0.1:9/a"}};
  EXPECT_EQ(reports[0].parameters, expected);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Cannot connect to destination host"));
}

// An absent error or location must reach analytics as nullopt under its key, neither dropped nor
// turned into an empty string.
TEST(LoadStatusReports, NoneValuesStayNoneInTheEvent) {
  TestWorld world;
  platform::AnalyticsCapture analytics(world.analytics());
  LoadStatus(0, std::nullopt, std::nullopt).ReportEvent();
  const platform::AnalyticsParameters expected{{"Error", std::nullopt}, {"UrlToFile", std::nullopt}};
  ASSERT_EQ(analytics.Reports().size(), 1u);
  EXPECT_EQ(analytics.Reports()[0].parameters, expected);
}

// Absent and empty parts both print as nothing, but the two separating blanks stay: code 500 with
// neither text nor location gives "500" followed by two blanks.
TEST(LoadStatusReports, ErrorMessageJoinsCodeTextAndLocationWithBlanks) {
  struct Case {
    std::optional<std::string> error;
    std::optional<std::string> url;
    std::string message;
  };
  for (const auto& [error, url, message] :
       {Case{"HTTP/1.1 500 Internal Server Error", "/p/a", "500 HTTP/1.1 500 Internal Server Error /p/a"},
        Case{"", "/p/a", "500  /p/a"}, Case{std::nullopt, std::nullopt, "500  "}}) {
    TestWorld world;
    platform::AnalyticsCapture analytics(world.analytics());
    engine::LogCapture& log = world.log();
    log.Clear();
    LoadStatus(500, error, url).ReportError();
    const auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].level, engine::LogLevel::Error);
    EXPECT_EQ(entries[0].message, message);
    const auto reports = analytics.Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].kind, AnalyticsReport::Kind::Error);
    // The log message and the name of the analytics error are the same joined text; `detail` stays
    // empty.
    EXPECT_EQ(reports[0].name, message);
    EXPECT_EQ(reports[0].detail, "");
  }
}

TEST(LoadResultText, PrintsMemberNames) {
  EXPECT_EQ(fmt::format("{}", LoadResult::ConnectionError), "ConnectionError");
  EXPECT_EQ(fmt::format("{}", LoadResult::InProgress), "InProgress");
}

}  // namespace
