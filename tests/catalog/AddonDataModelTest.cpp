/*
 * Checks how add-on entries, and the catalog that lists them, are read from content into shared
 * assets, and how the holders of the current add-on and its file path treat empty values. The
 * fixture's tests load named assets through Load and compare what they hold. The table test writes
 * one entry per row into a temporary folder, reads it through a library of its own, and expects
 * either a load or given pieces of the ContentError's message. Worlds and libraries are made anew
 * for each test, but the holders are reached by static calls and carry their values from one test
 * to the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "catalog/AddonDataList.h"
#include "catalog/CurrentAddonContainer.h"
#include "catalog/CurrentAddonPathToFileContainer.h"
#include "engine/content/ContentError.h"
#include "engine/diagnostics/PrintableText.h"
#include "engine/runtime/ContentLibrary.h"
#include "support/TestWorld.h"

namespace {

class AddonDataModelTest : public ::testing::Test {
 protected:
  // The type asked of the library and the type cast to are both Asset, and the static cast checks
  // nothing itself, so the two must stay the same. A ContentError passes straight through to the
  // calling test.
  template <class Asset>
  std::shared_ptr<Asset> Load(const std::string& key) {
    return std::static_pointer_cast<Asset>(world.content().GetAssetObject(key, typeid(Asset)));
  }

  // GoogleTest builds a new fixture object for each test, so marking an asset destroyed in one
  // test cannot reach the assets another one loads.
  TestWorld world{ADDON_TEST_FIXTURES_DIR "/catalog"};
};

TEST_F(AddonDataModelTest, TheCatalogListsItsEntriesInOrderWithEveryValue) {
  const auto catalog = Load<AddonDataList>("Catalog");
  // An assertion rather than an expectation, since the next two lines index both entries and a
  // shorter list would be read out of bounds.
  ASSERT_EQ(catalog->Addons().size(), 2u);
  const auto& plain = *catalog->Addons()[0];
  const auto& lanterns = *catalog->Addons()[1];
  EXPECT_EQ(plain.NameKey(), "addon.plain.name");
  EXPECT_EQ(plain.Versions(), "");  // no versions page
  EXPECT_EQ(plain.Icon(), nullptr);
  EXPECT_TRUE(plain.Screenshots().empty());
  // Having no digest is told apart from having one: nullopt, not a digest of size 0 with empty
  // text.
  EXPECT_EQ(plain.PackagedDigest(), std::nullopt);

  EXPECT_EQ(lanterns.NameKey(), "addon.lanterns.name");
  EXPECT_EQ(lanterns.DescriptionKey(), "addon.lanterns.description");
  EXPECT_EQ(lanterns.Versions(), "1.19\n1.20\n1.21");
  EXPECT_EQ(lanterns.Icon(), world.content().sprites().ForKey("addons/lantern_icon"));
  // The second shot stands before the first, so a list sorted by key would fail here; the order of
  // the entry's own list has to survive.
  EXPECT_EQ(lanterns.Screenshots(), (std::vector{world.content().sprites().ForKey("addons/lantern_shot2"),
                                                 world.content().sprites().ForKey("addons/lantern_shot1")}));
  EXPECT_EQ(lanterns.FileKey(), "addons/lanterns.pack");
  // Past 32 bits: add-on files may be larger than 4 GiB.
  EXPECT_EQ(lanterns.PackagedDigest(),
            (engine::FileDigest{5000000000u, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"}));
  EXPECT_EQ(catalog->Addons()[1], Load<AddonData>("Lanterns"));  // one shared asset, not a copy
}

TEST_F(AddonDataModelTest, AnEntryMissingFromTheCatalogIsNamedWithItsPlace) {
  try {
    Load<AddonDataList>("BrokenCatalog");
    FAIL() << "the broken catalog loaded";
  } catch (const engine::ContentError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("Missing"), std::string::npos) << message;
    // The place is written as a JSON pointer, which counts from 0: /Addons/1 is the second element
    // of the list.
    EXPECT_NE(message.find("/Addons/1"), std::string::npos) << message;
  }
}

struct EntryRow {
  const char* name;
  // Raw JSON text rather than a built object, so that a row can also give the same key twice.
  std::string fields;              // of assets/Entry.json after its type
  std::vector<std::string> parts;  // in the error, in this order; none: it loads
};

void PrintTo(const EntryRow& row, std::ostream* stream) { *stream << row.name; }

class CatalogEntryTable : public ::testing::TestWithParam<EntryRow> {};

// An entry the installer would refuse fails at load, as other content does, not at its install.
TEST_P(CatalogEntryTable, AnEntryTheInstallerCannotUseFailsAtLoadWithItsPlace) {
  const EntryRow& row = GetParam();
  // Lends only its type registry here. It is declared before the library that is given that
  // registry, and so is destroyed after it.
  TestWorld world;
  TempDir root;
  std::filesystem::create_directories(root.path() / "assets");
  // The stream is a temporary that closes at the end of this statement, so the whole entry is on
  // disk before the library reads it.
  std::ofstream(root.path() / "assets/Entry.json", std::ios::binary)
      << R"({"type": "AddonData", )" << row.fields << "}";
  engine::ContentLibrary library(root.path(), world.content().registry());

  // Stays in place when nothing is thrown, so a row that expects an error fails its search with
  // this text shown, and a row without parts can compare against it.
  std::string message = "(loaded)";
  try {
    library.GetAssetObject("Entry", typeid(AddonData));
  } catch (const engine::ContentError& error) {
    message = error.what();
  }

  if (row.parts.empty()) {
    EXPECT_EQ(message, "(loaded)");
  }
  std::size_t from = 0;
  for (const auto& part : row.parts) {
    const auto at = message.find(part, from);
    EXPECT_NE(at, std::string::npos) << "expected «" << part << "» in\n" << message;
    // The next search starts behind this match, which enforces the order of the parts. After a
    // miss the start stays where it was, so the later parts are still checked.
    if (at != std::string::npos) from = at + part.size();
  }
  // In FileKeyWithALineBreak the JSON escape \n becomes a real line break in the key, and the
  // message must show it as a backslash and an n, keeping the error on one line.
  EXPECT_FALSE(engine::HoldsControlCharacter(message)) << message;
}

// Each failing row breaks one rule and keeps the rest valid, so that the error can be pinned to
// it. The capital digest has the right length of 64; addons/../../a.zip goes one folder down and
// two up, ending above its root; the key given twice starts with a valid value and must be
// reported as a repeat, not as an absolute path.
INSTANTIATE_TEST_SUITE_P(
    Rows, CatalogEntryTable,
    ::testing::Values(EntryRow{"Whole", R"("NameKey": "addon.a.name", "FileKey": "addons/a.zip")", {}},
                      EntryRow{"WithoutFileKey",
                               R"("NameKey": "addon.a.name")",
                               {"assets/Entry.json: at /: missing field 'FileKey' of AddonData"}},
                      EntryRow{"WithoutNameKey",
                               R"("FileKey": "addons/a.zip")",
                               {"assets/Entry.json: at /: missing field 'NameKey' of AddonData"}},
                      EntryRow{"EmptyNameKey",
                               R"("NameKey": "", "FileKey": "addons/a.zip")",
                               {"assets/Entry.json: at /NameKey: expected the localization key of the add-on's name"}},
                      EntryRow{"EmptyFileKey",
                               R"("NameKey": "addon.a.name", "FileKey": "")",
                               {"assets/Entry.json: at /FileKey: The file key '' is empty; expected a relative path"}},
                      EntryRow{"AbsoluteFileKey",
                               R"("NameKey": "addon.a.name", "FileKey": "/etc/passwd")",
                               {"at /FileKey: The file key '/etc/passwd' is absolute"}},
                      EntryRow{"FileKeyClimbingOut",
                               R"("NameKey": "addon.a.name", "FileKey": "addons/../../a.zip")",
                               {"at /FileKey: The file key 'addons/../../a.zip' climbs out of its folder"}},
                      EntryRow{"FileKeyWithALineBreak",
                               R"("NameKey": "addon.a.name", "FileKey": "addons/a\nb.zip")",
                               {"at /FileKey: The file key 'addons/a\\nb.zip' holds a control character"}},
                      EntryRow{"FileKeyOfAFolder",
                               R"("NameKey": "addon.a.name", "FileKey": "addons/")",
                               {"at /FileKey: The file key 'addons/' names a folder, not a file"}},
                      EntryRow{"DigestInCapitals",
                               R"("NameKey": "addon.a.name", "FileKey": "addons/a.zip", "FileSha256": ")" +
                                   std::string(64, 'A') + "\"",
                               {"at /FileSha256: expected 64 lowercase hexadecimal digits"}},
                      EntryRow{"NegativeFileSize",
                               R"("NameKey": "addon.a.name", "FileKey": "addons/a.zip", "FileSize": -1)",
                               {"at /FileSize"}},
                      EntryRow{"FileKeyGivenTwice",
                               R"("NameKey": "addon.a.name", "FileKey": "addons/a.zip", "FileKey": "/etc/passwd")",
                               {"assets/Entry.json: at /FileKey: the key 'FileKey' is given twice"}}),
    [](const auto& row) { return std::string(row.param.name); });

// The holders live for the process, so this test only ever moves them forward from what they hold.
TEST_F(AddonDataModelTest, TheHoldersIgnoreEmptyValuesAndKeepThePreviousOne) {
  const auto lanterns = Load<AddonData>("Lanterns");
  const auto plain = Load<AddonData>("Plain");
  CurrentAddonContainer::SetCurrentAddon(lanterns);
  CurrentAddonContainer::SetCurrentAddon(nullptr);
  EXPECT_EQ(CurrentAddonContainer::CurrentAddon(), lanterns);

  // The pointer itself stays non-null, so this covers a second kind of empty: an asset marked
  // destroyed must be turned away just as nullptr was.
  plain->MarkDestroyed();
  CurrentAddonContainer::SetCurrentAddon(plain);
  EXPECT_EQ(CurrentAddonContainer::CurrentAddon(), lanterns);

  // No file is made at this path; the holder is tested on the text alone.
  CurrentAddonPathToFileContainer::SetPathToFile("/data/addons/lanterns.pack");
  CurrentAddonPathToFileContainer::SetPathToFile("");
  EXPECT_EQ(CurrentAddonPathToFileContainer::PathToFile(), "/data/addons/lanterns.pack");
}

}  // namespace
