/*
 * Runs RefreshCatalog over real HTTP and checks which catalog it shows: a newly fetched index, the
 * last good one kept on disk, or the bundled one. The fixture signs and writes a tree, nginx
 * serves it, and Refresh notes the response code of each fetch. What one start leaves for the next
 * passes through the data folder, so two calls of Refresh in a test stand for two starts of the
 * app. One table changes the tree or the address between starts, another plays server faults on
 * the first start, and the captured log tells why an index was not taken.
 */
#include <gtest/gtest.h>

#include <functional>

#include "catalog/remote/CatalogRefresh.h"
#include "engine/diagnostics/Log.h"
#include "support/LoadingTestSupport.h"
#include "support/NginxServer.h"
#include "support/PublishedTree.h"
#include "support/TestFiles.h"

namespace {

using catalog_test::TestPublisher;
using catalog_test::TreeAddon;
using loading_test::LoopbackServer;
using loading_test::NginxServer;
using Origin = ShownCatalog::Origin;

// The first start takes this set and most changed trees hold three add-ons, so the number of
// entries shown tells which index was used.
const std::vector<TreeAddon> kTwoAddons = {{"addons/castle.zip", std::string(5000, 'c'), "Castle"},
                                           {"addons/lava.zip", std::string(7000, 'l'), "Lava"}};
// Copies from kTwoAddons while the program starts, so it must stay below it in this file.
const std::vector<TreeAddon> kThreeAddons = {
    kTwoAddons[0], kTwoAddons[1], {"addons/orbit.zip", std::string(3000, 'o'), "Orbit"}};

// Lies between the versions the tests publish: 2027.2 is newer and gets taken, 2026.9 is older and
// gets refused.
constexpr const char* kBundledVersion = "2027.1";

// A data folder, a published tree served by nginx and one by the fault server, and the responses' codes.
class CatalogRefreshTest : public ::testing::Test {
 public:
  // The tree is complete before the server starts. A skip here also skips the test body, so the
  // tests may use `nginx` without checking it.
  void SetUp() override {
    catalog_test::WritePublishedTree(tree.path(), publisher, "2027.2", kTwoAddons);
    nginx = std::make_unique<NginxServer>(tree.path());
    if (nginx->problem()) GTEST_SKIP() << *nginx->problem();
  }

  // One refresh of the catalog at `url` with the test's key, through a real fetch.
  ShownCatalog Refresh(const std::string& url) {
    // Address and kept index are built anew on each call, so nothing is carried over in memory.
    const CatalogAddress address{url, publisher.PublicKey()};
    const LastGoodIndex kept(data.path());
    return RefreshCatalog(address, kept, kBundledVersion, [&](const engine::HttpValidators& conditions) {
      const auto response = FetchIndex(address, conditions, kept.folder(), engine::Seconds(20));
      // Noted in the order of the fetches; two starts against an unchanged tree leave 200, 304.
      codes.push_back(response.code);
      return response;
    });
  }

  // The members are public because the rows' lambdas and FlipIndexByte use them from outside the
  // class. Members are destroyed in reverse order, so the server goes before the folder it serves.
  TempDir tree;
  TempDir data;
  TestPublisher publisher;
  std::unique_ptr<NginxServer> nginx;
  std::vector<std::int64_t> codes;
  engine::LogCapture log;
};

// Gives an empty list when the catalog shown carries no index.
std::vector<std::string> KeysOf(const ShownCatalog& shown) {
  std::vector<std::string> keys;
  if (shown.index)
    for (const auto& addon : shown.index->addons) keys.push_back(addon.fileKey);
  return keys;
}

// A second start meeting the tree changed (or the server failing) in one way.
struct SecondStartRow {
  const char* name;
  // Changes the tree after the first start took its index; gives the address the second start reads from.
  std::function<std::string(CatalogRefreshTest&)> change;
  // LastGood is expected both for an unchanged index and for a refused one; whether expectedWhy is
  // empty tells the two apart.
  Origin expectedOrigin;
  std::size_t expectedAddons;
  // In the one error line logged, or empty when none is.
  std::string expectedWhy;
};

void PrintTo(const SecondStartRow& row, std::ostream* stream) { *stream << row.name; }

// Joins the fixture with the row parameter, so each row starts with its own tree, data folder,
// server and log.
class SecondStartTable : public CatalogRefreshTest, public ::testing::WithParamInterface<SecondStartRow> {};

// `offset` counts from the start of the signed file. The rows use 10, inside the first 64 bytes,
// and 64 + 40 = 104, beyond them; both must be refused with "signature" as the reason.
void FlipIndexByte(CatalogRefreshTest& test, std::uint64_t offset) {
  loading_test::FlipByte(test.tree.path() / "index.signed", offset);
}

TEST_P(SecondStartTable, ShowsANewGoodIndexAndOtherwiseTheLastGoodOneWithOneLineSayingWhy) {
  const SecondStartRow& row = GetParam();
  const ShownCatalog first = Refresh(nginx->Address());
  ASSERT_EQ(first.origin, Origin::Fetched);
  ASSERT_EQ(KeysOf(first).size(), 2u);
  // The counts below are for the second start alone.
  log.Clear();

  const std::string url = row.change(*this);
  const ShownCatalog second = Refresh(url);
  EXPECT_EQ(second.origin, row.expectedOrigin) << NameOfOrigin(second.origin);
  EXPECT_EQ(KeysOf(second).size(), row.expectedAddons);
  if (row.expectedWhy.empty()) {
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  } else {
    // Exactly one line, which must hold both the reason and the version still shown.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, row.expectedWhy));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "showing the last good one (2027.2)"));
  }

  // What the second start took is what a third start, with no server at all, still shows.
  const ShownCatalog third = Refresh("http://127.0.0.1:" + std::to_string(loading_test::UnusedLoopbackPort()));
  EXPECT_EQ(third.origin, Origin::LastGood);
  EXPECT_EQ(KeysOf(third), KeysOf(second.index ? second : first));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SecondStartTable,
    ::testing::Values(
        SecondStartRow{"Unchanged", [](auto& fixture) { return fixture.nginx->Address(); }, Origin::LastGood, 2, ""},
        SecondStartRow{"OneMoreAddon",
                       [](auto& fixture) {
                         // A higher version and a third add-on, signed with the same key: the one
                         // change in this table that must be taken.
                         catalog_test::WritePublishedTree(fixture.tree.path(), fixture.publisher, "2027.3",
                                                          kThreeAddons);
                         return fixture.nginx->Address();
                       },
                       Origin::Fetched, 3, ""},
        SecondStartRow{"IndexGone",
                       [](auto& fixture) {
                         std::filesystem::remove(fixture.tree.path() / "index.signed");
                         return fixture.nginx->Address();
                       },
                       Origin::LastGood, 2, "HTTP/1.1 404 Not Found"},
        SecondStartRow{"TamperedSignature",
                       [](auto& fixture) {
                         // Apart from the flipped byte this is a good, newer index. If it were
                         // accepted, the row would count three add-ons and not two.
                         catalog_test::WritePublishedTree(fixture.tree.path(), fixture.publisher, "2027.3",
                                                          kThreeAddons);
                         FlipIndexByte(fixture, 10);
                         return fixture.nginx->Address();
                       },
                       Origin::LastGood, 2, "signature"},
        SecondStartRow{"TamperedPayload",
                       [](auto& fixture) {
                         catalog_test::WritePublishedTree(fixture.tree.path(), fixture.publisher, "2027.3",
                                                          kThreeAddons);
                         FlipIndexByte(fixture, 64 + 40);
                         return fixture.nginx->Address();
                       },
                       Origin::LastGood, 2, "signature"},
        SecondStartRow{"SignedByAnotherKey",
                       [](auto& fixture) {
                         // Content and version would be accepted, so the signing key alone decides
                         // this row.
                         catalog_test::WritePublishedTree(fixture.tree.path(), TestPublisher(9), "2027.3",
                                                          kThreeAddons);
                         return fixture.nginx->Address();
                       },
                       Origin::LastGood, 2, "signature"},
        SecondStartRow{"OlderSignedIndex",
                       [](auto& fixture) {
                         // Versions compare part by part: 2027.1.9 is older than 2027.2 because 1
                         // is below 2, whatever follows. It is newer than the bundled 2027.1, so
                         // the refusal has to come from the kept index.
                         catalog_test::WritePublishedTree(fixture.tree.path(), fixture.publisher, "2027.1.9",
                                                          kThreeAddons);
                         return fixture.nginx->Address();
                       },
                       Origin::LastGood, 2, "its version 2027.1.9 is older than 2027.2"},
        SecondStartRow{"SignedButMalformed",
                       [](auto& fixture) {
                         // The signature over this text is good and the JSON breaks off inside the
                         // array, so the refusal must come from reading the payload.
                         engine::test::WriteFile(fixture.tree.path() / "index.signed",
                                                 fixture.publisher.Sign("{\"addons\": ["));
                         return fixture.nginx->Address();
                       },
                       Origin::LastGood, 2, "The published catalog at"},
        SecondStartRow{"NoServer",
                       [](auto&) { return "http://127.0.0.1:" + std::to_string(loading_test::UnusedLoopbackPort()); },
                       Origin::LastGood, 2, "Cannot connect to destination host"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(CatalogRefreshTest, AnUnchangedIndexIsAskedForConditionallyAndAnswered304) {
  Refresh(nginx->Address());
  Refresh(nginx->Address());
  // The second request carries what the first answer left as validators, and nginx replies that
  // nothing changed.
  EXPECT_EQ(codes, (std::vector<std::int64_t>{200, 304}));
}

TEST_F(CatalogRefreshTest, AnotherAddressIsAskedForUnconditionally) {
  Refresh(nginx->Address());
  // The added slash makes another address for the same server and an unchanged tree. Validators
  // kept for the first address must not be sent to it, or a 304 could vouch for an index from
  // elsewhere.
  Refresh(nginx->Address() + "/");
  EXPECT_EQ(codes, (std::vector<std::int64_t>{200, 200}));
}

// A fault the fault server plays on the first start, with nothing kept yet.
struct FirstStartRow {
  const char* name;
  const char* route;  // below the fault server, in front of /index.signed
  Origin expectedOrigin;
  std::string expectedWhy;
};

void PrintTo(const FirstStartRow& row, std::ostream* stream) { *stream << row.name; }

class FirstStartTable : public CatalogRefreshTest, public ::testing::WithParamInterface<FirstStartRow> {};

TEST_P(FirstStartTable, AFaultShowsTheBundledCatalogAndKeepsNothing) {
  const FirstStartRow& row = GetParam();
  LoopbackServer server(tree.path(), 0.02, 512);
  if (!server.IsRunning()) GTEST_SKIP() << "python3 could not start the loopback HTTP server";
  const ShownCatalog shown = Refresh(server.Address(row.route));
  EXPECT_EQ(shown.origin, row.expectedOrigin) << NameOfOrigin(shown.origin);
  // The row without a reason is the counterpart: a slow but whole answer is taken, and kept for
  // the next start.
  if (row.expectedWhy.empty()) {
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_TRUE(LastGoodIndex(data.path()).Read().has_value());
  } else {
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, row.expectedWhy));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "showing the bundled one (2027.1)"));
    // A fault on the first start must leave nothing that a later start would read as a last good
    // index.
    EXPECT_FALSE(LastGoodIndex(data.path()).Read().has_value());
  }
  // A download in progress has a name starting with "index.download."; none may remain, whether
  // the fetch succeeded or broke off. The iterator throws if the folder is missing, so the folder
  // has to exist after a failed start too.
  for (const auto& entry : std::filesystem::directory_iterator(LastGoodIndex(data.path()).folder()))
    EXPECT_FALSE(entry.path().filename().string().starts_with("index.download.")) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FirstStartTable,
    ::testing::Values(FirstStartRow{"SlowButWhole", "/slow", Origin::Fetched, ""},
                      FirstStartRow{"Truncated", "/cut", Origin::Bundled, "Failed to receive data"},
                      FirstStartRow{"ServerGoneMidway", "/vanish", Origin::Bundled, "Failed to receive data"},
                      FirstStartRow{"ServerError", "/status/503", Origin::Bundled, "HTTP/1.1 503 Service Unavailable"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(CatalogRefreshTest, AFirstIndexOlderThanTheBundledCatalogIsNotTaken) {
  // Replaces the tree that SetUp wrote, before anything was fetched. With no kept index the
  // bundled version is the floor, and 2026 is below 2027 although 9 is above 1.
  catalog_test::WritePublishedTree(tree.path(), publisher, "2026.9", kThreeAddons);
  const ShownCatalog shown = Refresh(nginx->Address());
  EXPECT_EQ(shown.origin, Origin::Bundled);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "its version 2026.9 is older than 2027.1"));
}

TEST_F(CatalogRefreshTest, AFetchThatCannotStoreItsBodyKeepsWhatWasShown) {
  // A file where the catalog's folder belongs: nothing can be written below it.
  engine::test::WriteFile(LastGoodIndex(data.path()).folder(), "not a folder");
  const ShownCatalog shown = Refresh(nginx->Address());
  EXPECT_EQ(shown.origin, Origin::Bundled);
  // A failure to store is reported like a failed fetch, with one line and the bundled catalog, and
  // does not throw.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "showing the bundled one (2027.1)"));
}

TEST_F(CatalogRefreshTest, AnIndexOverTheReadersBoundIsRefusedUnread) {
  // Grows the file with zero bytes to 33554433, one over the limit. The signature would no longer
  // fit either, so the size named in the message shows that the bound is what stopped it.
  std::filesystem::resize_file(tree.path() / "index.signed", kPublishedIndexLimit + 1);
  const ShownCatalog shown = Refresh(nginx->Address());
  EXPECT_EQ(shown.origin, Origin::Bundled);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the index is over 33554432 bytes"));
}

TEST_F(CatalogRefreshTest, AKeptIndexWhoseValidatorsNameAnotherIndexIsFetchedWhole) {
  Refresh(nginx->Address());
  // As a crash between the two writes leaves it: a new index beside the old one's validators.
  engine::test::WriteFile(LastGoodIndex(data.path()).folder() / "index.signed",
                          publisher.Sign(catalog_test::IndexPayload("2027.2", kThreeAddons)));
  const ShownCatalog shown = Refresh(nginx->Address());
  // The tree has not changed, so the old validators would have brought a 304 and left the
  // three-add-on index in use. The second 200 shows they were not sent.
  EXPECT_EQ(codes, (std::vector<std::int64_t>{200, 200}));
  // The fetched index has the same version, 2027.2, as the kept one: equal is not older, so it is
  // taken.
  EXPECT_EQ(shown.origin, Origin::Fetched);
}

}  // namespace
