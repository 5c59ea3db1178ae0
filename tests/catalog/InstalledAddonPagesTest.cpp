// What the list and the add-on's page show of an installed add-on, and its removal from the page.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "catalog/AddonDataView.h"
#include "catalog/CurrentAddonContainer.h"
#include "catalog/CurrentAddonPathToFileContainer.h"
#include "engine/diagnostics/Log.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toast.h"
#include "loading/InstalledAddons.h"
#include "loading/InstalledRecord.h"
#include "platform/desktop/localization/Localization.h"
#include "support/CatalogWorld.h"

namespace {

// Used both as the path handed to StoredPath and as the key in the installed record, so the two
// have to agree. The log text expected in the last test repeats it as a literal and has to change
// with it.
constexpr const char* kFileKey = "addons/lanterns.pack";  // the fixture entry Lanterns, which names a digest
constexpr std::size_t kStoredSize = 1024;

// What the data folder holds for Lanterns before the page or item is made.
struct StoredCase {
  // Ends up in the name of the generated test, so it has to be unique among the cases and made of
  // letters, digits and underscores.
  const char* name;
  std::function<void(CatalogWorld&)> store;
  // Expected for the installed mark in the list and for the Open and Remove buttons on the page.
  bool installed;
  // Expected for the update mark and for the caption of the install button. It also brings that
  // button back for an add-on that is installed.
  bool update;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StoredCase. Without it a failure would print the bytes of the struct instead of the case's name.
void PrintTo(const StoredCase& c, std::ostream* stream) { *stream << c.name; }

void Nothing(CatalogWorld&) {}
void Installed(CatalogWorld& world) { world.StoreInstalled(*world.FixtureAddon("Lanterns")); }
void Truncated(CatalogWorld& world) {
  Installed(world);
  // Only the file changes, to 512 bytes; whatever else StoreInstalled left stays as it was. Such a
  // file is expected to count as not installed.
  std::filesystem::resize_file(world.StoredPath(kFileKey), kStoredSize / 2);
}
// Recorded with a digest other than the catalog's: the catalog has a newer file.
void Outdated(CatalogWorld& world) {
  loading_test::WriteRandomFile(world.StoredPath(kFileKey), kStoredSize);
  // The recorded size is the size just written, 1024, so unlike Truncated the file's length agrees
  // with its record.
  world.host().installed().RecordStore(kFileKey, engine::FileDigest{kStoredSize, std::string(64, '0')});
}
// The same random file as in Outdated but with no record made for it, which turns the expected
// result from installed with an update to not installed.
void Unrecorded(CatalogWorld& world) { loading_test::WriteRandomFile(world.StoredPath(kFileKey), kStoredSize); }

// Shared by both suites below, so the list and the page are held to the same answer for the same
// stored file.
const auto kStoredCases =
    ::testing::Values(StoredCase{"NotStored", Nothing, false, false}, StoredCase{"Installed", Installed, true, false},
                      StoredCase{"Truncated", Truncated, false, false}, StoredCase{"Outdated", Outdated, true, true},
                      // Stored before the record, and not the catalog's file.
                      StoredCase{"UnrecordedOtherFile", Unrecorded, false, false});

bool Shown(engine::GameObject& object) { return object.activeSelf(); }

class ListItemMarksTest : public ::testing::TestWithParam<StoredCase> {};

TEST_P(ListItemMarksTest, ShowInstalledAndUpdateAsTheStoredFileIs) {
  const StoredCase& c = GetParam();
  CatalogWorld world;
  c.store(world);
  const auto item =
      world.engine().container().InstantiatePrefab(*world.fixtures().GetTemplate("ListItem"), &world.Find("Canvas"));
  const auto view = item->GetComponent<AddonDataView>();
  view->Initalize(world.FixtureAddon("Lanterns"));
  EXPECT_EQ(Shown(*item->Find("InstalledMark")), c.installed);
  EXPECT_EQ(Shown(*item->Find("UpdateMark")), c.update);

  // An item filled again for another add-on shows that one's marks only.
  view->Initalize(world.FixtureAddon("Plain"));
  EXPECT_FALSE(Shown(*item->Find("InstalledMark")));
  EXPECT_FALSE(Shown(*item->Find("UpdateMark")));
}

// The lambda puts the case's name in place of an index, as in
// Stored/ListItemMarksTest.ShowInstalledAndUpdateAsTheStoredFileIs/Truncated.
INSTANTIATE_TEST_SUITE_P(Stored, ListItemMarksTest, kStoredCases,
                         [](const auto& testCase) { return std::string(testCase.param.name); });

class InfoPageButtonsTest : public ::testing::TestWithParam<StoredCase> {};

TEST_P(InfoPageButtonsTest, OfferOpenAndRemoveForAnInstalledAddonAndUpdateWhenThereIsOne) {
  const StoredCase& c = GetParam();
  CatalogWorld world;
  c.store(world);
  world.Choose("Lanterns");
  world.GoTo(Page::AddonInfo);

  EXPECT_EQ(Shown(world.OnCurrentPage("SafeArea/Body/OpenButton")), c.installed);
  EXPECT_EQ(Shown(world.OnCurrentPage("SafeArea/Body/RemoveButton")), c.installed);
  // NotStored shows the button because nothing is installed, Installed hides it, and Outdated
  // shows it beside Open and Remove because of the update.
  EXPECT_EQ(Shown(world.OnCurrentPage("SafeArea/Body/InstallButton")), !c.installed || c.update);
  // The caption is checked even where the button is hidden: for Installed it still has to be the
  // Install text.
  EXPECT_EQ(world.OnCurrentPage("SafeArea/Body/InstallButton/Text").GetComponent<engine::Label>()->text,
            platform::localization::Translate(c.update ? "AddonInfo/Update" : "AddonInfo/Install"));
  // The size the catalog names, in whole MiB.
  EXPECT_EQ(world.OnCurrentPage("SafeArea/Header/Size").GetComponent<engine::Label>()->text,
            "4768 " + platform::localization::Translate("Size/MiB"));
  // PathToFile gives an optional, and an empty one compares unequal to the string, so a path that
  // was not set fails the check. The cases that are not installed leave the path unchecked.
  if (c.installed) {
    EXPECT_EQ(CurrentAddonPathToFileContainer::PathToFile(), world.StoredPath(kFileKey).string());
  }
}

INSTANTIATE_TEST_SUITE_P(Stored, InfoPageButtonsTest, kStoredCases,
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(InfoPageRemoveTest, AsksFirstAndKeepsTheFileWhenTheAnswerIsKeep) {
  CatalogWorld world;
  Installed(world);
  world.Choose("Lanterns");
  world.GoTo(Page::AddonInfo);
  world.TapOn("SafeArea/Body/RemoveButton");
  // Stops the test here if the question did not open, as the next tap is on a button inside it.
  ASSERT_TRUE(Shown(world.OnCurrentPage("RemoveQuestion")));
  world.TapOn("RemoveQuestion/Box/KeepButton");
  EXPECT_FALSE(Shown(world.OnCurrentPage("RemoveQuestion")));
  EXPECT_TRUE(std::filesystem::exists(world.StoredPath(kFileKey)));
  EXPECT_TRUE(Shown(world.OnCurrentPage("SafeArea/Body/OpenButton")));
}

TEST(InfoPageRemoveTest, RemovesTheFileAndItsEntryAndLetsGoOfTheCurrentChoicesFile) {
  CatalogWorld world;
  Installed(world);
  world.Choose("Lanterns");
  // Set by hand so that the false expected at the end is a change and not merely the starting
  // value.
  CurrentAddonContainer::SetIsDownloaded(true);
  world.GoTo(Page::AddonInfo);
  world.TapOn("SafeArea/Body/RemoveButton");
  world.TapOn("RemoveQuestion/Box/RemoveButton");

  EXPECT_FALSE(std::filesystem::exists(world.StoredPath(kFileKey)));
  // A separate record made from the file in the data folder, not the one the host holds, so the
  // check is on what the removal left on disk.
  const Scripts::FileLoaders::InstalledRecord record(
      Scripts::FileLoaders::InstalledRecord::FileIn(world.engine().paths().persistentDataPath));
  EXPECT_EQ(record.Find(kFileKey), nullptr);
  EXPECT_FALSE(CurrentAddonPathToFileContainer::PathToFile().has_value());
  EXPECT_FALSE(CurrentAddonContainer::IsDownloaded());
  // The page is not opened again after the removal, so these last checks also show that it updates
  // itself in place.
  EXPECT_FALSE(Shown(world.OnCurrentPage("RemoveQuestion")));
  EXPECT_FALSE(Shown(world.OnCurrentPage("SafeArea/Body/OpenButton")));
  EXPECT_TRUE(Shown(world.OnCurrentPage("SafeArea/Body/InstallButton")));
}

// The stored file's place taken by a folder with something in it: the removal fails, in the system's words.
TEST(InfoPageRemoveTest, AFailedRemovalIsToldInTheUsersLanguageAndItsReasonLogged) {
  CatalogWorld world;
  Installed(world);
  ASSERT_TRUE(world.host().localization()->SetCurrentLanguage("Russian"));
  world.Choose("Lanterns");
  world.GoTo(Page::AddonInfo);
  world.TapOn("SafeArea/Body/RemoveButton");
  // Done only after the page has opened on a proper file, so that its Remove button and question
  // are there to tap. The file has to go first, since a folder cannot be created where a file
  // stands.
  std::filesystem::remove(world.StoredPath(kFileKey));
  // The inner folder matters: an empty folder could be removed like a file, and the removal would
  // then succeed.
  std::filesystem::create_directories(world.StoredPath(kFileKey) / "kept");
  world.TapOn("RemoveQuestion/Box/RemoveButton");

  const auto toasts = world.engine().scene().FindObjectsOfType<engine::Toast>(false);
  // Guards the call to front() below, which is undefined on an empty list.
  ASSERT_FALSE(toasts.empty());
  EXPECT_EQ(toasts.front()->text(), "Не удалось удалить дополнение. Попробуйте позже.");
  // Only the start of the message is compared, because the reason after it is worded by the
  // system.
  EXPECT_TRUE(
      world.log().Contains(engine::LogLevel::Error, "The add-on 'addons/lanterns.pack' could not be removed: "));
  // The failed removal must not have emptied the folder either, as a recursive delete would.
  EXPECT_TRUE(std::filesystem::exists(world.StoredPath(kFileKey) / "kept"));
}

}  // namespace
