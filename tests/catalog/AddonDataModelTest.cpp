/*
 * Loads add-on entries from fixture content and checks that the resulting objects carry the
 * expected values. Part of the checks go through a content library made anew for each test:
 * values, order, shared identity, and the error for a broken reference. The rest go to two static
 * holders, the current add-on and the path of its file, which keep what they hold from one test to
 * the next in the same process.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "catalog/AddonDataList.h"
#include "catalog/CurrentAddonContainer.h"
#include "catalog/CurrentAddonPathToFileContainer.h"
#include "engine/content/ContentError.h"
#include "support/TestWorld.h"

namespace {

class AddonDataModelTest : public ::testing::Test {
 protected:
  // The cast is unchecked, so the type asked of the library and the type cast to must agree; both
  // come from the one template argument.
  template <class Asset>
  std::shared_ptr<Asset> Load(const std::string& key) {
    return std::static_pointer_cast<Asset>(world.content().GetAssetObject(key, typeid(Asset)));
  }

  TestWorld world{ADDON_TEST_FIXTURES_DIR "/catalog"};
};

TEST_F(AddonDataModelTest, TheCatalogListsItsEntriesInOrderWithEveryValue) {
  const auto catalog = Load<AddonDataList>("Catalog");
  ASSERT_EQ(catalog->Addons().size(), 2u);
  const auto& plain = *catalog->Addons()[0];
  const auto& lanterns = *catalog->Addons()[1];
  EXPECT_EQ(plain.NameKey(), "addon.plain.name");
  EXPECT_EQ(plain.Versions(), "");  // no versions page
  EXPECT_EQ(plain.Icon(), nullptr);
  EXPECT_TRUE(plain.Screenshots().empty());

  EXPECT_EQ(lanterns.NameKey(), "addon.lanterns.name");
  EXPECT_EQ(lanterns.DescriptionKey(), "addon.lanterns.description");
  EXPECT_EQ(lanterns.Versions(), "1.19\n1.20\n1.21");
  EXPECT_EQ(lanterns.Icon(), world.content().sprites().ForKey("addons/lantern_icon"));
  // Order is part of the check: shot2 comes before shot1, so a list sorted by key would fail here.
  EXPECT_EQ(lanterns.Screenshots(), (std::vector{world.content().sprites().ForKey("addons/lantern_shot2"),
                                                 world.content().sprites().ForKey("addons/lantern_shot1")}));
  EXPECT_EQ(lanterns.FileKey(), "addons/lanterns.pack");
  EXPECT_EQ(catalog->Addons()[1], Load<AddonData>("Lanterns"));  // one shared asset, not a copy
}

TEST_F(AddonDataModelTest, AnEntryMissingFromTheCatalogIsNamedWithItsPlace) {
  try {
    Load<AddonDataList>("BrokenCatalog");
    FAIL() << "the broken catalog loaded";
  } catch (const engine::ContentError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("Missing"), std::string::npos) << message;
    // Places count from zero, so /Addons/1 is the second entry of the list.
    EXPECT_NE(message.find("/Addons/1"), std::string::npos) << message;
  }
}

// The holders live for the process, so this test only ever moves them forward from what they hold.
TEST_F(AddonDataModelTest, TheHoldersIgnoreEmptyValuesAndKeepThePreviousOne) {
  const auto lanterns = Load<AddonData>("Lanterns");
  const auto plain = Load<AddonData>("Plain");
  CurrentAddonContainer::SetCurrentAddon(lanterns);
  CurrentAddonContainer::SetCurrentAddon(nullptr);
  EXPECT_EQ(CurrentAddonContainer::CurrentAddon(), lanterns);

  // The pointer is not null here: an object marked destroyed counts as empty all the same, and the
  // holder keeps the earlier entry.
  plain->MarkDestroyed();
  CurrentAddonContainer::SetCurrentAddon(plain);
  EXPECT_EQ(CurrentAddonContainer::CurrentAddon(), lanterns);

  CurrentAddonPathToFileContainer::SetPathToFile("/data/addons/lanterns.pack");
  CurrentAddonPathToFileContainer::SetPathToFile("");
  EXPECT_EQ(CurrentAddonPathToFileContainer::PathToFile(), "/data/addons/lanterns.pack");
}

}  // namespace
