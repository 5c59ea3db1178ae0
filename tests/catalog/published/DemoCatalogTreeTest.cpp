// The tree the build publishes from the shipped catalog (cmake/PublishedCatalog.cmake), read back as the app
// reads a published catalog, and held against the shipped catalog's own files.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "catalog/published/PublishedIndex.h"
#include "engine/content/ContentFile.h"
#include "engine/files/RegularFile.h"
#include "engine/render/PictureBound.h"

namespace {

#ifdef ADDON_DEMO_CATALOG_DIR

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The published tree under test and, below it, the source content it is held against; both paths
// are set at build time through macros.
const fs::path kTree = ADDON_DEMO_CATALOG_DIR;
const fs::path kContent = ADDON_SOURCE_CONTENT_DIR;

PublishedIndex DemoIndex() {
  const auto reading = ReadPublishedIndex(engine::ReadWholeFile(kTree / kPublishedIndexName, kPublishedIndexLimit),
                                          ReadCatalogPublicKeyFile(ADDON_DEMO_CATALOG_PUBLIC_KEY));
  // googletest's fatal assertions work only in functions returning void, so a refusal is thrown
  // instead, and its reason then fails the calling test.
  if (!reading.index) throw std::runtime_error(reading.whyRefused);
  return *reading.index;
}

Json Content(const fs::path& file) { return engine::ReadContentJson(kContent / file, file.string()); }

// The text of `key` in every table that has it, by the table's locale.
std::map<std::string, std::string> Translations(const std::string& key) {
  // A table without the key adds nothing, so a locale that lacks the translation is missing from
  // the map, not present with empty text.
  std::map<std::string, std::string> texts;
  for (const auto& entry : fs::directory_iterator(kContent / "localization")) {
    const Json table = engine::ReadContentJson(entry.path(), entry.path().string());
    if (table.at("strings").contains(key)) texts[table.at("locale")] = table.at("strings").at(key);
  }
  return texts;
}

engine::FileDigest SpriteDigest(const Json& reference) {
  return engine::DigestOfFile(kContent / "sprites" / (reference.at("sprite").get<std::string>() + ".png"));
}

TEST(DemoCatalogTree, IndexHoldsTheShippedCatalogInItsOrder) {
  const PublishedIndex index = DemoIndex();
  EXPECT_EQ(index.version, Content("settings/application.json").at("catalogVersion"));
  const Json catalog = Content("assets/catalog/Catalog.json");
  // Fatal, because the loop takes its positions from the index and uses them in the catalog's
  // array, where operator[] does no bounds check.
  ASSERT_EQ(index.addons.size(), catalog.at("Addons").size());
  for (std::size_t i = 0; i < index.addons.size(); ++i) {
    const Json asset = Content("assets/" + catalog["Addons"][i].at("asset").get<std::string>() + ".json");
    const PublishedAddon& addon = index.addons[i];
    SCOPED_TRACE(addon.fileKey);
    EXPECT_EQ(addon.fileKey, asset.at("FileKey"));
    EXPECT_EQ(addon.file, (engine::FileDigest{asset.at("FileSize"), asset.at("FileSha256")}));
    // `Versions` is optional in an asset; without it the index has to hold empty text.
    EXPECT_EQ(addon.versions, asset.value("Versions", ""));
    EXPECT_EQ(addon.names, Translations(asset.at("NameKey")));
    // The comparison above would also pass if both sides lacked the same locale, so the count is
    // pinned as well.
    EXPECT_EQ(addon.names.size(), 2u) << "a name in each of the two tables";
    EXPECT_EQ(addon.descriptions, Translations(asset.at("DescriptionKey")));
    // Has to stop the test on failure, as the next line dereferences the icon.
    ASSERT_TRUE(addon.icon);
    EXPECT_EQ(addon.icon->digest, SpriteDigest(asset.at("Icon")));
    ASSERT_EQ(addon.screenshots.size(), asset.at("Screenshots").size());
    for (std::size_t s = 0; s < addon.screenshots.size(); ++s)
      EXPECT_EQ(addon.screenshots[s].digest, SpriteDigest(asset["Screenshots"][s]));
  }
}

TEST(DemoCatalogTree, HoldsExactlyTheFilesItsIndexNamesWithTheirBytes) {
  const PublishedIndex index = DemoIndex();
  std::set<std::string> named{std::string(kPublishedIndexName)};
  for (const PublishedAddon& addon : index.addons) {
    named.insert(addon.fileKey);
    EXPECT_EQ(engine::DigestOfFile(kTree / addon.fileKey), addon.file) << addon.fileKey;
    // A copy, so that the icon can join the screenshots and go through the same checks.
    auto pictures = addon.screenshots;
    if (addon.icon) pictures.push_back(*addon.icon);
    for (const PublishedPicture& picture : pictures) {
      // Add-ons may share a picture; the set then keeps its path once, just as the tree holds the
      // file once.
      named.insert(picture.path);
      EXPECT_EQ(engine::DigestOfFile(kTree / picture.path), picture.digest) << picture.path;
      EXPECT_NO_THROW(engine::CheckPictureBound(kTree / picture.path, picture.path));
    }
  }
  std::set<std::string> held;
  // Paths are made relative to the tree and written with forward slashes on every platform, the
  // form in which the index names them; with native separators the sets would differ on Windows.
  for (const auto& entry : fs::recursive_directory_iterator(kTree))
    if (!entry.is_directory()) held.insert(fs::relative(entry.path(), kTree).generic_string());
  // Equality works both ways: a stray file in the tree fails the test just as a named file that is
  // absent does.
  EXPECT_EQ(held, named);
}

#else

// Runs under the same suite name when the build defines no demo tree, so the gap shows as a
// skipped test and not as silence.
TEST(DemoCatalogTree, IsMadeByTheBuild) {
  GTEST_SKIP() << "no python3 of this machine imports PyNaCl (python3-nacl), so the build made no demo catalog";
}

#endif

}  // namespace
