// A published catalog as the program meets it from the command line: served by nginx, read at start, kept, and
// installed from.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "support/LoadingTestSupport.h"
#include "support/NginxServer.h"
#include "support/PublishedTree.h"
#include "support/TestFiles.h"

namespace {

using catalog_test::TestPublisher;
using catalog_test::TreeAddon;
using namespace std::chrono_literals;

// The contents differ in length, 5000 and 7000 bytes, so the size column of a listing also tells
// the add-ons apart.
const std::vector<TreeAddon> kTwoAddons = {{"addons/castle.zip", std::string(5000, 'c'), "Castle"},
                                           {"addons/lava.zip", std::string(7000, 'l'), "Lava"}};
const std::vector<TreeAddon> kThreeAddons = {
    kTwoAddons[0], kTwoAddons[1], {"addons/orbit.zip", std::string(3000, 'o'), "Orbit"}};

// The members are public because the table's change functions receive the fixture and alter its
// tree, publisher and server from outside.
class CatalogCommandTest : public ::testing::Test {
 public:
  // The tree is published before the server starts on it, and the public key is written where Run
  // passes it to the program. If nginx reports a problem, skipping here keeps the test body from
  // running.
  void SetUp() override {
    catalog_test::WritePublishedTree(tree(), publisher, "2027.2", kTwoAddons);
    engine::test::WriteFile(root.path() / "catalog.pub", publisher.PublicKeyHex() + "\n");
    nginx = std::make_unique<loading_test::NginxServer>(tree());
    if (nginx->problem()) GTEST_SKIP() << *nginx->problem();
  }

  // Puts the common options before the caller's. Each call uses the same data folder, so a second
  // Run within one test is a second start that finds what the first one kept.
  loading_test::ProcessResult Run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(),
                     {loading_test::ApplicationBinary().string(), "--data-dir", (root.path() / "data").string(),
                      "--catalog", nginx->Address(), "--catalog-key", (root.path() / "catalog.pub").string()});
    return loading_test::RunProcess(arguments, 60s);
  }
  std::filesystem::path tree() const { return root.path() / "tree"; }
  // What the runs logged, to tell why a listing differs.
  std::string Log() const {
    const auto file = root.path() / "data" / "log.txt";
    return std::filesystem::exists(file) ? engine::test::ReadFile(file) : std::string();
  }

  // Declared first and so destroyed last: the server object goes before the folder it serves from.
  TempDir root;
  TestPublisher publisher;
  std::unique_ptr<loading_test::NginxServer> nginx;
};

// Builds the exact text expected from --list-catalog: a heading, then one tab-separated line per
// add-on. Castle, for example, gives its key, "Castle", "5000" and "not installed".
std::string Listing(const std::string& origin, const std::string& version, const std::string& url,
                    const std::vector<TreeAddon>& addons, const std::string& installedKey = "") {
  std::string listing = "catalog: " + origin + " " + version + " from " + url + "\n";
  for (const TreeAddon& addon : addons)
    listing += addon.fileKey + "\t" + addon.name + "\t" + std::to_string(addon.contents.size()) + "\t" +
               (addon.fileKey == installedKey ? "installed" : "not installed") + "\n";
  return listing;
}

// The tree as the next start meets it, and what that start lists.
struct NextStartRow {
  const char* name;
  // Runs between the two starts and may change the published tree or stop the server.
  std::function<void(CatalogCommandTest&)> change;
  const char* expectedOrigin;
  const char* expectedVersion;
  // Points at one of the lists above, which live as long as the program, so the rows hold no
  // copies.
  const std::vector<TreeAddon>* expectedAddons;
};

void PrintTo(const NextStartRow& row, std::ostream* stream) { *stream << row.name; }

class NextStartTable : public CatalogCommandTest, public ::testing::WithParamInterface<NextStartRow> {};

TEST_P(NextStartTable, ListsTheCatalogTheAppWouldShow) {
  const NextStartRow& row = GetParam();
  const auto first = Run({"--list-catalog"});
  ASSERT_EQ(first.exitCode, 0) << first.out;
  // Fatal, because the rows only make sense if the first start fetched 2027.2 and so had a catalog
  // to keep.
  ASSERT_EQ(first.out, Listing("fetched", "2027.2", nginx->Address(), kTwoAddons)) << Log();

  row.change(*this);
  const auto next = Run({"--list-catalog"});
  EXPECT_EQ(next.exitCode, 0);
  EXPECT_EQ(next.out, Listing(row.expectedOrigin, row.expectedVersion, nginx->Address(), *row.expectedAddons));
}

// An unchanged tree is listed as "last good" although the server still answers; "fetched" is
// expected only when a newer index is accepted. A tampered 2027.3 and a stopped server both fall
// back to the kept 2027.2.
INSTANTIATE_TEST_SUITE_P(Trees, NextStartTable,
                         ::testing::Values(NextStartRow{"Unchanged", [](auto&) {}, "last good", "2027.2", &kTwoAddons},
                                           NextStartRow{"OneMoreAddon",
                                                        [](auto& test) {
                                                          catalog_test::WritePublishedTree(test.tree(), test.publisher,
                                                                                           "2027.3", kThreeAddons);
                                                        },
                                                        "fetched", "2027.3", &kThreeAddons},
                                           NextStartRow{"OneMoreAddonTampered",
                                                        [](auto& test) {
                                                          catalog_test::WritePublishedTree(test.tree(), test.publisher,
                                                                                           "2027.3", kThreeAddons);
                                                          // The byte is flipped after publishing, since
                                                          // writing the tree again would replace the damaged
                                                          // index.
                                                          loading_test::FlipByte(test.tree() / "index.signed", 70);
                                                        },
                                                        "last good", "2027.2", &kTwoAddons},
                                           NextStartRow{"ServerGone", [](auto& test) { test.nginx->Stop(); },
                                                        "last good", "2027.2", &kTwoAddons}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(CatalogCommandTest, ATamperedIndexOnAFirstStartLeavesTheBundledCatalog) {
  // No start has run yet, so there is no kept catalog to fall back on and the bundled one is all
  // that remains.
  loading_test::FlipByte(tree() / "index.signed", 70);
  const auto listed = Run({"--list-catalog"});
  EXPECT_EQ(listed.exitCode, 0);
  EXPECT_TRUE(listed.out.starts_with("catalog: bundled 2027.1\n")) << listed.out;
  // Lava is in the published tree, so finding it here would mean that the tampered index had been
  // used.
  EXPECT_EQ(listed.out.find("addons/lava.zip"), std::string::npos) << listed.out;
}

TEST_F(CatalogCommandTest, AnInstallFromTheTreeStoresTheVeryFileAndIsListedInstalled) {
  const auto installed = Run({"--install", "addons/lava.zip"});
  ASSERT_EQ(installed.exitCode, 0) << installed.out;
  EXPECT_TRUE(loading_test::SameContents(root.path() / "data" / "addons/lava.zip", tree() / "addons/lava.zip"));
  // The origin is "last good" and not "fetched", because the install run had already read and kept
  // the catalog.
  EXPECT_EQ(Run({"--list-catalog"}).out,
            Listing("last good", "2027.2", nginx->Address(), kTwoAddons, "addons/lava.zip"));
}

TEST_F(CatalogCommandTest, AFileThatIsNotTheIndexsIsNotStored) {
  // The archive changes after the index was written, so the two no longer agree although the index
  // itself is still valid.
  loading_test::FlipByte(tree() / "addons/lava.zip", 100);
  const auto installed = Run({"--install", "addons/lava.zip"});
  EXPECT_EQ(installed.exitCode, 1);
  EXPECT_NE(installed.out.find("is not the expected file"), std::string::npos) << installed.out;
  // A failed install has to leave nothing under the add-on's final name, where it could pass for
  // an installed one.
  EXPECT_FALSE(std::filesystem::exists(root.path() / "data" / "addons/lava.zip"));
}

}  // namespace
