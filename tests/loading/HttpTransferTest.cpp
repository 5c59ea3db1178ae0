/*
 * Runs HTTP transfers against a loopback server at two levels: through the add-on loader, where
 * the result, the analytics reports and the stored file are checked, and through the engine's web
 * request driven by hand. A request is set up in full (body handler, timeout, conditions), then
 * sent, then polled until it leaves its in-progress state, and only then are its error and code
 * read. The server and its folder are static members of the base fixture, so the two table
 * fixtures derived from it use them too. Rows that alter a served file therefore work on a file of
 * their own.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/web/WebRequest.h"
#include "loading/FileLoader.h"
#include "support/LoadingTestSupport.h"

namespace {

using Assets::Assets::Scripts::Core::FileLoaders::FileLoader;
using loading_test::LoadingWorld;
using loading_test::LoopbackServer;
using loading_test::TempFilesBelow;
using platform::AnalyticsReport;
using Scripts::FileLoaders::LoadResult;
using namespace std::chrono_literals;

// One server for the suite, serving files from a scratch folder.
class HttpTransferTest : public ::testing::Test {
 protected:
  // gtest calls this once for each suite, the derived table suites included, so each suite gets a
  // new folder and server in the same static members. The folder must come first, because the
  // server is given its path.
  static void SetUpTestSuite() {
    files = std::make_unique<TempDir>();
    // The size is 3145733 bytes: at 256 KiB a piece that is 12 full pieces and a last one of 5
    // bytes, so a loss at the uneven end shows in the comparison.
    loading_test::WriteRandomFile(files->path() / "addon.bin", 3 * 1024 * 1024 + 5);
    server = std::make_unique<LoopbackServer>(files->path(), 0.01, 256 * 1024);
  }
  // Reverse of the setup: the server goes before the folder it serves from.
  static void TearDownTestSuite() {
    server.reset();
    files.reset();
  }
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so no test asks a server that is not
    // there for its port.
    if (!server->IsRunning()) GTEST_SKIP() << "python3 could not start the loopback HTTP server";
  }

  static inline std::unique_ptr<TempDir> files;
  static inline std::unique_ptr<LoopbackServer> server;
};

// One load through FileLoader and all that may be seen of it afterwards. A row with an eventError
// expects one kind of report, a row with errorReport the other, and no row has both.
struct HttpRow {
  const char* name;
  std::string root;  // with "PORT" replaced by the server's port, "UNUSED" by a closed one
  std::string key;
  LoadResult expected;
  std::string eventError;  // the "Connection error" event's text, when one is sent
  bool errorReport;
};

// gtest finds this by argument lookup and shows the row's name in its messages; otherwise it would
// print the struct as raw bytes.
void PrintTo(const HttpRow& row, std::ostream* stream) { *stream << row.name; }

class HttpLoadTable : public HttpTransferTest, public ::testing::WithParamInterface<HttpRow> {};

TEST_P(HttpLoadTable, LoadsOrClassifiesTheFailure) {
  const HttpRow& row = GetParam();
  std::string root = row.root;
  if (const auto at = root.find("PORT"); at != std::string::npos) root.replace(at, 4, std::to_string(server->Port()));
  if (const auto at = root.find("UNUSED"); at != std::string::npos)
    root.replace(at, 6, std::to_string(loading_test::UnusedLoopbackPort()));
  LoadingWorld world(root);
  const auto loader = std::make_shared<FileLoader>(row.key);

  EXPECT_EQ(world.Run(loader->Load({})), row.expected);

  const auto reports = world.analytics().Reports();
  // Finds the first report of kind Event. Reports of kind Error are counted separately below, so a
  // row can demand one and rule out the other.
  const auto event = std::find_if(reports.begin(), reports.end(), [](const AnalyticsReport& report) {
    return report.kind == AnalyticsReport::Kind::Event;
  });
  if (row.eventError.empty()) {
    EXPECT_EQ(event, reports.end());
  } else {
    // Must be an ASSERT: the lines after it dereference the iterator, which may not be done at the
    // end of the list.
    ASSERT_NE(event, reports.end());
    EXPECT_EQ(event->name, "Connection error");
    EXPECT_EQ(event->parameters.at(0).second, row.eventError);
    EXPECT_EQ(event->parameters.at(1).second, root + "/" + row.key);
  }
  EXPECT_EQ(world.analytics().Count(AnalyticsReport::Kind::Error), row.errorReport ? 1u : 0u);
  if (row.expected == LoadResult::Success) {
    // Comparing with addon.bin is right for each Success row, since all of them use that key and
    // differ only in the route that serves it.
    EXPECT_TRUE(loading_test::SameContents(files->path() / "addon.bin", loader->PathToFile()));
  } else {
    EXPECT_FALSE(std::filesystem::exists(loader->PathToFile())) << "only a whole file may be stored as the add-on";
  }
  // Holds for every outcome: a finished load has moved or removed its temporary file, and a failed
  // one leaves none behind.
  EXPECT_TRUE(TempFilesBelow(world.dataDir()).empty());
}

// The rows show how failures are sorted. A missing file (404) is an InternalError with no report,
// other unusable statuses are an UnknownError with an error report, and failures of the connection
// itself are a ConnectionError with an event. The name ending in .invalid is reserved never to
// resolve, so that row needs no network.
INSTANTIATE_TEST_SUITE_P(
    Rows, HttpLoadTable,
    ::testing::Values(
        HttpRow{"Ok", "http://127.0.0.1:PORT/files", "addon.bin", LoadResult::Success, "", false},
        HttpRow{"SlowOk", "http://127.0.0.1:PORT/slow", "addon.bin", LoadResult::Success, "", false},
        HttpRow{"Redirected", "http://127.0.0.1:PORT/redirect", "addon.bin", LoadResult::Success, "", false},
        // Success statuses other than 200, and a redirect with nowhere to go, bring no whole file.
        HttpRow{"NoContent", "http://127.0.0.1:PORT/status", "204", LoadResult::UnknownError, "", true},
        HttpRow{"PartialContent", "http://127.0.0.1:PORT/status", "206", LoadResult::UnknownError, "", true},
        HttpRow{"MovedWithoutLocation", "http://127.0.0.1:PORT/status", "301", LoadResult::UnknownError, "", true},
        HttpRow{"NotFound", "http://127.0.0.1:PORT/files", "missing.bin", LoadResult::InternalError, "", false},
        HttpRow{"ServerNotFoundPage", "http://127.0.0.1:PORT/status", "404", LoadResult::InternalError, "", false},
        HttpRow{"BadGateway", "http://127.0.0.1:PORT/status", "502", LoadResult::UnknownError, "", true},
        HttpRow{"RefusedPort", "http://127.0.0.1:UNUSED/files", "addon.bin", LoadResult::ConnectionError,
                "Cannot connect to destination host", false},
        HttpRow{"UnresolvableName", "http://addon-files.invalid/files", "addon.bin", LoadResult::ConnectionError,
                "Cannot resolve destination host", false},
        HttpRow{"TruncatedBody", "http://127.0.0.1:PORT", "truncated", LoadResult::ConnectionError,
                "Failed to receive data", false},
        HttpRow{"EmptyReply", "http://127.0.0.1:PORT", "empty", LoadResult::ConnectionError,
                "Received no data in response", false}),
    [](const auto& row) { return std::string(row.param.name); });

// Polls as a main thread would, within a real-time bound.
bool WaitUntilDone(const engine::WebRequest& request, std::chrono::milliseconds limit = 30s) {
  // The steady clock keeps the bound right even when the system's wall clock is set during the
  // wait.
  const auto end = std::chrono::steady_clock::now() + limit;
  while (request.State() == engine::WebRequestState::InProgress) {
    // Giving up only reports false; the request goes on running, and the caller decides what that
    // means.
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// The request's own limit of 0.5 seconds lies far below the 30 seconds of the wait, so a pass
// means that the request ended itself.
TEST_F(HttpTransferTest, StalledTransferEndsWithRequestTimeoutAndCode0) {
  // Declared before the request so that it is destroyed after it: the folder is still there while
  // the request goes away.
  TempDir folder;
  auto request = engine::WebRequest::Get(server->Address("/stall"));
  request->SetFileBodyHandler(engine::FileBodyHandler(folder.path() / "body.temp", true));
  request->SetTimeout(engine::Seconds(0.5));
  request->Send();
  ASSERT_TRUE(WaitUntilDone(*request));
  EXPECT_EQ(request->Error(), "Request timeout");
  EXPECT_EQ(request->ResponseCode(), 0) << "a torn response must not pass for a 200";
}

// No timeout is set, so nothing but the release can end this transfer. The state is read straight
// after Release, without polling, which holds only if Release blocks until the worker is done.
TEST_F(HttpTransferTest, ReleaseOfAStalledTransferWaitsForItsWorkerWhichRemovesTheBody) {
  TempDir folder;
  const auto body = folder.path() / "body.temp";
  auto request = engine::WebRequest::Get(server->Address("/stall"));
  request->SetFileBodyHandler(engine::FileBodyHandler(body, true));
  request->Send();
  request->Release();
  EXPECT_EQ(request->State(), engine::WebRequestState::Done);
  EXPECT_EQ(request->Error(), "Request aborted") << "the stalled reply cannot end before the release";
  EXPECT_FALSE(std::filesystem::exists(body)) << "the worker has cleaned up before the release returned";
}

// An answer with an error status still has a code, unlike a timeout or an abort, which leave 0.
// Its error text is the status line itself, and the page sent with it must not end up in the
// body's file.
TEST_F(HttpTransferTest, ErrorStatusCarriesTheStatusLineAndStoresNoBody) {
  TempDir folder;
  auto request = engine::WebRequest::Get(server->Address("/status/503"));
  request->SetFileBodyHandler(engine::FileBodyHandler(folder.path() / "body.temp", true));
  request->Send();
  ASSERT_TRUE(WaitUntilDone(*request));
  EXPECT_EQ(request->ResponseCode(), 503);
  EXPECT_EQ(request->Error(), "HTTP/1.1 503 Service Unavailable");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "body.temp"));
}

TEST_F(HttpTransferTest, AbortOfASlowTransferRemovesItsBodyPromptly) {
  TempDir folder;
  const auto body = folder.path() / "body.temp";
  auto request = engine::WebRequest::Get(server->Address("/slow/addon.bin"));
  request->SetFileBodyHandler(engine::FileBodyHandler(body, true));
  request->Send();
  // Waits for the body's file to appear, so that the abort meets a transfer under way with
  // something to remove. Aborting at once could pass without the worker ever having made a file.
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (!std::filesystem::exists(body) && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(1ms);
  request->Abort();
  ASSERT_TRUE(WaitUntilDone(*request, 5s)) << "an abort wakes the worker from its wait";
  EXPECT_EQ(request->Error(), "Request aborted");
  EXPECT_EQ(request->ResponseCode(), 0);
  EXPECT_FALSE(std::filesystem::exists(body));
}

// Equal neighbours fail as well as falling ones: 0.2, 0.4, 0.4 would not pass.
TEST_F(HttpTransferTest, ProgressOfASlowTransferRisesWithoutRepeats) {
  LoadingWorld world(server->Address("/slow"));
  const auto loader = std::make_shared<FileLoader>("addon.bin");
  std::vector<float> seen;
  loader->SubscribeOnProgressUpdate([&](float value) { seen.push_back(value); });
  ASSERT_EQ(world.Run(loader->Load({})), LoadResult::Success);
  // At least three values are needed for the comparison below to mean something, and front and
  // back may not be called on an empty vector.
  ASSERT_GE(seen.size(), 3u);
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
  // As the values strictly rise, checking the first against 0 and the last against 1 bounds all
  // those between.
  EXPECT_GE(seen.front(), 0.0f);
  EXPECT_LE(seen.back(), 1.0f);
}

// What a first GET of a validated file answers, asked again with some of its validators.
struct ConditionalRow {
  const char* name;
  bool sendEtag;
  bool sendLastModified;
  bool changeFileBetween;
  std::int64_t expectedCode;
};

void PrintTo(const ConditionalRow& row, std::ostream* stream) { *stream << row.name; }

class ConditionalRequestTable : public HttpTransferTest, public ::testing::WithParamInterface<ConditionalRow> {};

// Runs one GET of `location` with `conditions` into `body` and waits for its end.
std::unique_ptr<engine::WebRequest> FetchInto(const std::string& location, const std::filesystem::path& body,
                                              engine::HttpValidators conditions = {}) {
  // Conditions and body handler are set before Send, which starts the transfer. Left at their
  // default, the conditions are empty and the GET is a plain one.
  auto request = engine::WebRequest::Get(location);
  request->SetFileBodyHandler(engine::FileBodyHandler(body, true));
  request->SetConditions(std::move(conditions));
  request->Send();
  // An EXPECT, since a fatal ASSERT returns without a value and does not compile in a function
  // that returns one.
  EXPECT_TRUE(WaitUntilDone(*request));
  return request;
}

TEST_P(ConditionalRequestTable, AnswersNotModifiedOnlyForTheVeryFileTheValidatorsName) {
  const ConditionalRow& row = GetParam();
  TempDir folder;
  // Each row has its own file, such as "validated-SameEtag.bin", so a row that changes its file
  // cannot disturb another.
  const std::string name = std::string("validated-") + row.name + ".bin";
  loading_test::WriteRandomFile(files->path() / name, 4000, 11);
  const auto first = FetchInto(server->Address("/validated/" + name), folder.path() / "first.bin");
  ASSERT_EQ(first->ResponseCode(), 200);
  const engine::HttpValidators seen = first->ResponseValidators();
  ASSERT_FALSE(seen.etag.empty());
  ASSERT_FALSE(seen.lastModified.empty());
  if (row.changeFileBetween) {
    loading_test::FlipByte(files->path() / name, 17);
    // HTTP dates count whole seconds. Without the 5 seconds added, a change within the same second
    // would keep the same Last-Modified, and the row that sends only the date could get a 304.
    std::filesystem::last_write_time(files->path() / name, std::filesystem::last_write_time(files->path() / name) + 5s);
  }

  engine::HttpValidators conditions;
  if (row.sendEtag) conditions.etag = seen.etag;
  if (row.sendLastModified) conditions.lastModified = seen.lastModified;
  const auto second = FetchInto(server->Address("/validated/" + name), folder.path() / "second.bin", conditions);
  EXPECT_EQ(second->ResponseCode(), row.expectedCode);
  // A 304 is no error, so a caller has to look at the code to tell it from a 200 before using the
  // body.
  EXPECT_EQ(second->Error(), "");
  if (row.expectedCode == 304) {
    // The body's file exists even so, with 0 bytes: it must not be taken for the file asked about.
    EXPECT_EQ(std::filesystem::file_size(folder.path() / "second.bin"), 0u) << "a 304 carries no body";
    EXPECT_EQ(second->ResponseValidators(), seen) << "a 304 names the body it did not send";
  } else {
    EXPECT_TRUE(loading_test::SameContents(folder.path() / "second.bin", files->path() / name));
    // For a changed file the new etag must differ from the first; for an unchanged one the
    // comparison with "" only asks that there is an etag.
    EXPECT_NE(second->ResponseValidators().etag, row.changeFileBetween ? seen.etag : "");
  }
}

// One matching validator is enough for a 304, and so are both together; either of them gone stale
// brings the whole file with a 200.
INSTANTIATE_TEST_SUITE_P(Conditions, ConditionalRequestTable,
                         ::testing::Values(ConditionalRow{"Unconditional", false, false, false, 200},
                                           ConditionalRow{"SameEtag", true, false, false, 304},
                                           ConditionalRow{"SameLastModified", false, true, false, 304},
                                           ConditionalRow{"BothSame", true, true, false, 304},
                                           ConditionalRow{"EtagOfAChangedFile", true, false, true, 200},
                                           ConditionalRow{"DateOfAChangedFile", false, true, true, 200}),
                         [](const auto& row) { return std::string(row.param.name); });

// A plain path instead of an http address: the file is copied whole with code 200 although
// conditions were given, and with no validators to keep, a later request has nothing to send back.
TEST_F(HttpTransferTest, LocalLocationsIgnoreConditionsAndNameNoValidators) {
  TempDir folder;
  const auto request = FetchInto((files->path() / "addon.bin").string(), folder.path() / "copy.bin",
                                 engine::HttpValidators{"\"x\"", "Sat, 02 Jan 2027 00:00:00 GMT"});
  EXPECT_EQ(request->ResponseCode(), 200);
  EXPECT_TRUE(request->ResponseValidators().empty());
  EXPECT_TRUE(loading_test::SameContents(folder.path() / "copy.bin", files->path() / "addon.bin"));
}

}  // namespace
