/*
 * Runs the app against a signed add-on catalog on a local nginx server and checks the names that
 * reach the list page. SetUp writes the tree and the public key before the server starts. A test
 * then starts the app, waits for the catalog's refresh, opens the page and reads its rows. Changes
 * to the tree are made on disk before the start that is to read them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalog/remote/PublishedCatalog.h"
#include "engine/ui/Label.h"
#include "platform/desktop/localization/Localization.h"
#include "shell/Page.h"
#include "support/NginxServer.h"
#include "support/PublishedTree.h"
#include "support/ShellWorld.h"
#include "support/TestFiles.h"

namespace {

using catalog_test::TestPublisher;
using catalog_test::TreeAddon;

constexpr const char* kListContent = "SafeArea/Body/List/Viewport/Content";

const std::vector<TreeAddon> kAddons = {{"addons/castle.zip", std::string(5000, 'c'), "Castle"},
                                        {"addons/lava.zip", std::string(7000, 'l'), "Lava"}};

// The names on the list page's add-on rows, in the order they were made.
std::vector<std::string> RowNames(ShellWorld& world) {
  std::vector<std::string> names;
  // A child without a "Name" object adds nothing to the result, so the expected lists count named
  // rows.
  for (const auto& row : world.OnCurrentPage(kListContent).children())
    if (const auto* name = row->Find("Name")) names.push_back(name->GetComponent<engine::Label>()->text);
  return names;
}

// The real scene reading a published catalog that nginx serves.
class PublishedListTest : public ::testing::Test {
 public:
  void SetUp() override {
    catalog_test::WritePublishedTree(scratch.path() / "tree", publisher, "2027.2", kAddons);
    engine::test::WriteFile(scratch.path() / "catalog.pub", publisher.PublicKeyHex() + "\n");
    nginx = std::make_unique<loading_test::NginxServer>(scratch.path() / "tree");
    // A skip in SetUp also keeps the test body from running, so the tests use `nginx` without
    // checking it again.
    if (nginx->problem()) GTEST_SKIP() << *nginx->problem();
  }

  // A start of the app on the test's data folder, reading the catalog at `url`.
  std::unique_ptr<ShellWorld> Start(const std::string& url) {
    return std::make_unique<ShellWorld>(false, [&](ProgramHost::Options& host) {
      // Starts within one test share this folder, so a second start finds what the first one left
      // there.
      host.paths.dataDir = scratch.path() / "data";
      host.catalogUrl = url;
      host.catalogKeyFile = scratch.path() / "catalog.pub";
    });
  }
  // True once the refresh has ended, not once it has succeeded: the test with a tampered index
  // also expects true here.
  static bool Refreshed(ShellWorld& world) {
    return world.StepUntil([&] { return world.host().publishedCatalog()->IsRefreshed(); });
  }

  // Declared before `nginx`, so it is destroyed after the server that reads from it.
  TempDir scratch;
  TestPublisher publisher;
  std::unique_ptr<loading_test::NginxServer> nginx;
};

TEST_F(PublishedListTest, TheListShowsTheIndexsEntriesInTheLanguageShown) {
  const auto world = Start(nginx->Address());
  ASSERT_TRUE(Refreshed(*world));
  world->GoTo(Page::Addons);
  EXPECT_EQ(RowNames(*world), (std::vector<std::string>{"Castle", "Lava"}));
  world->host().localization()->SetCurrentLanguage("Russian");
  world->GoTo(Page::Addons);
  EXPECT_EQ(RowNames(*world), (std::vector<std::string>{"Castle (ru)", "Lava (ru)"}));
}

TEST_F(PublishedListTest, AnIndexWithOneMoreAddonShowsItAfterTheNextStart) {
  auto world = Start(nginx->Address());
  ASSERT_TRUE(Refreshed(*world));
  world->GoTo(Page::Addons);
  const std::vector<std::string> firstRows = RowNames(*world);
  ASSERT_EQ(firstRows.size(), 2u);
  // The first app has to be gone before the next start: assigning straight to `world` would build
  // the second one on the same data folder while the first still lived.
  world.reset();

  auto more = kAddons;
  more.push_back({"addons/orbit.zip", std::string(3000, 'o'), "Orbit"});
  // The same publisher signs the new index, so the key file written in SetUp still fits it.
  catalog_test::WritePublishedTree(scratch.path() / "tree", publisher, "2027.3", more);
  world = Start(nginx->Address());
  ASSERT_TRUE(Refreshed(*world));
  world->GoTo(Page::Addons);
  EXPECT_EQ(RowNames(*world), (std::vector<std::string>{"Castle", "Lava", "Orbit"}));
}

TEST_F(PublishedListTest, ATamperedIndexNeverShows) {
  loading_test::FlipByte(scratch.path() / "tree" / "index.signed", 90);
  const auto world = Start(nginx->Address());
  ASSERT_TRUE(Refreshed(*world));
  world->GoTo(Page::Addons);
  const auto rows = RowNames(*world);
  // An empty page would pass this count as well, so the check after it is needed to tell a
  // fallback list from no list.
  EXPECT_EQ(std::count(rows.begin(), rows.end(), "Lava"), 0);
  EXPECT_FALSE(rows.empty()) << "the bundled catalog shows instead";
}

}  // namespace
