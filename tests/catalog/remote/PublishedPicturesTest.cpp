/*
 * Checks when the app fetches a published add-on's pictures, where it keeps them and what it shows
 * until they arrive. SetUp copies the tree into `served` and puts nginx in front of it. Each test
 * starts the app, takes the first add-on of the index and polls its sprites while the scene steps.
 * The expected sizes come from the untouched tree, so a test may delete a served file or stop the
 * server and still know what to look for.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "catalog/CurrentAddonContainer.h"
#include "catalog/remote/PublishedCatalog.h"
#include "engine/diagnostics/Log.h"
#include "engine/render/PictureBound.h"
#include "shell/Page.h"
#include "support/NginxServer.h"
#include "support/ShellWorld.h"

#ifdef ADDON_DEMO_CATALOG_DIR

namespace {

const std::filesystem::path kTree = ADDON_DEMO_CATALOG_DIR;
constexpr const char* kApplicationIcon = "ui/logo";  // settings/application.json's icon

// The real scene, drawn, reading through nginx a copy of the build's demo tree's index and pictures (the tree's
// own files are linked, never to be changed).
class PublishedPicturesTest : public ::testing::Test {
 public:
  void SetUp() override {
    std::filesystem::copy(kTree / kPublishedIndexName, served.path() / kPublishedIndexName);
    // Without the recursive option, folders inside "pictures" would not be copied.
    std::filesystem::copy(kTree / "pictures", served.path() / "pictures", std::filesystem::copy_options::recursive);
    nginx = std::make_unique<loading_test::NginxServer>(served.path());
    if (nginx->problem()) GTEST_SKIP() << *nginx->problem();
  }

  // Gives null when the catalog does not finish its refresh, so callers must check the result
  // before using it.
  std::unique_ptr<ShellWorld> Start(const std::string& url) {
    auto world = std::make_unique<ShellWorld>(false, [&](ProgramHost::Options& host) {
      host.paths.dataDir = data.path();
      host.catalogUrl = url;
      host.catalogKeyFile = ADDON_DEMO_CATALOG_PUBLIC_KEY;
      host.drawable = true;
    });
    if (!world->StepUntil([&] { return world->host().publishedCatalog()->IsRefreshed(); })) return nullptr;
    return world;
  }

  // The tests pair the front of this list with the front of the index's add-ons, so they rely on
  // the two having the same order.
  static std::vector<std::shared_ptr<AddonData>> Shown(ShellWorld& world) {
    return world.host().publishedCatalog()->Addons({});
  }

  // Whether `sprite` shows the tree's picture at `path`: its size, and not the placeholder's texture (the
  // application's icon, which may be of the same size).
  static bool ShowsPicture(ShellWorld& world, const engine::Sprite& sprite, const std::string& path) {
    const auto size = engine::CheckPictureBound(kTree / path, path);
    const auto placeholder = world.host().content().sprites().Find(kApplicationIcon);
    // The order of the checks matters: the sprite must be loaded and the placeholder found before
    // their textures are read. A missing placeholder gives false, since the picture could not then
    // be told apart from it.
    return sprite.IsLoaded() && placeholder != nullptr && sprite.texture() != placeholder->texture() &&
           sprite.texture()->width() == size.width && sprite.texture()->height() == size.height;
  }

  std::size_t KeptPictures() const {
    const auto folder = data.path() / "catalog" / "pictures";
    // The folder may not exist before the first picture is kept, and iterating over a missing
    // folder would throw, so that case counts as 0.
    if (!std::filesystem::is_directory(folder)) return 0;
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
  }

  // The lines `world` logged naming `path`.
  static std::size_t LinesNaming(ShellWorld& world, const std::string& path) {
    const auto entries = world.log().Entries();
    return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [&](const auto& entry) {
      // Counts entries, not mentions: a message that holds the path twice still adds one.
      return entry.message.find(path) != std::string::npos;
    }));
  }

  TempDir served;
  TempDir data;
  std::unique_ptr<loading_test::NginxServer> nginx;
};

TEST_F(PublishedPicturesTest, AnIconIsFetchedWhenItsRowIsShownAndComesFromTheCacheOnTheNextStart) {
  auto world = Start(nginx->Address());
  ASSERT_NE(world, nullptr);
  const auto index = world->host().publishedCatalog()->shown().index;
  ASSERT_TRUE(index && !index->addons.empty() && index->addons.front().icon);
  const std::string iconPath = index->addons.front().icon->path;
  EXPECT_EQ(KeptPictures(), 0u) << "nothing is fetched before it is shown";

  world->GoTo(Page::Addons);
  // The sprite is taken before its picture has to be there and the same object is polled
  // afterwards, so the picture must arrive in this sprite and not in a new one.
  auto icon = Shown(*world).front()->Icon();
  ASSERT_TRUE(world->StepUntil([&] { return ShowsPicture(*world, *icon, iconPath); }));
  EXPECT_GT(KeptPictures(), 0u);
  // Ends the first app before the second one opens the same data folder.
  world.reset();

  // With the server stopped, the index and the icon can only come from what the first start kept
  // in `data`. Start must still succeed here, so a refresh that cannot reach the server counts as
  // ended too.
  const auto address = nginx->Address();
  nginx->Stop();
  world = Start(address);
  ASSERT_NE(world, nullptr);
  world->GoTo(Page::Addons);
  icon = Shown(*world).front()->Icon();
  EXPECT_TRUE(world->StepUntil([&] { return ShowsPicture(*world, *icon, iconPath); }));
}

TEST_F(PublishedPicturesTest, AMissingIconKeepsThePlaceholderWithOneLineAndIsFetchedWhenShownAgain) {
  const auto world = Start(nginx->Address());
  ASSERT_NE(world, nullptr);
  const auto index = world->host().publishedCatalog()->shown().index;
  ASSERT_TRUE(index && !index->addons.empty() && index->addons.front().icon);
  const std::string iconPath = index->addons.front().icon->path;
  // Removed after the index was read, so the index still names the icon but the server has no file
  // for it.
  std::filesystem::remove(served.path() / iconPath);

  world->GoTo(Page::Addons);
  const auto icon = Shown(*world).front()->Icon();
  // The log line marks the end of the failed fetch. Checking the placeholder earlier would prove
  // nothing, as the picture might still be on its way.
  ASSERT_TRUE(world->StepUntil([&] { return LinesNaming(*world, iconPath) > 0; }));
  const auto placeholder = world->host().content().sprites().Find(kApplicationIcon);
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(icon->texture(), placeholder->texture());
  EXPECT_EQ(LinesNaming(*world, iconPath), 1u);
  EXPECT_TRUE(world->log().Contains(engine::LogLevel::Error, "404"));

  std::filesystem::copy(kTree / iconPath, served.path() / iconPath);
  // Leaving the page and coming back is what shows the row again. `icon` is still the sprite from
  // the first visit, so the restored picture has to reach that one.
  world->GoTo(Page::MainMenu);
  world->GoTo(Page::Addons);
  EXPECT_TRUE(world->StepUntil([&] { return ShowsPicture(*world, *icon, iconPath); }));
}

TEST_F(PublishedPicturesTest, TheAddonPageShowsTheEntrysScreenshots) {
  const auto world = Start(nginx->Address());
  ASSERT_NE(world, nullptr);
  const auto index = world->host().publishedCatalog()->shown().index;
  ASSERT_TRUE(index && !index->addons.empty());
  const auto& entry = index->addons.front();
  ASSERT_FALSE(entry.screenshots.empty());
  const auto addon = Shown(*world).front();
  // The loop below uses one index for both lists, so their sizes must match first.
  ASSERT_EQ(addon->Screenshots().size(), entry.screenshots.size());

  // GoTo takes no add-on, so the current one has to be set before the page opens.
  CurrentAddonContainer::SetCurrentAddon(addon);
  world->GoTo(Page::AddonInfo);
  // Succeeds in a step where all the screenshots show at once; one that is still missing makes the
  // whole check run again in a later step.
  EXPECT_TRUE(world->StepUntil([&] {
    for (std::size_t i = 0; i < entry.screenshots.size(); ++i)
      if (!ShowsPicture(*world, *addon->Screenshots()[i], entry.screenshots[i].path)) return false;
    return true;
  }));
}

}  // namespace

#endif
