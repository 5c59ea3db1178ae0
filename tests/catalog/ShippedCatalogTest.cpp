/*
 * Checks the shipped catalog, entry by entry, against its pictures, its packaged files and two
 * language tables. Each test case builds a Shipped of its own, which loads all of that, and then
 * runs the row it was given. Rows of the first table hold a function that returns a fault's text,
 * or an empty string when the entry keeps the rule, and each entry must pass. Rows of the second
 * hold a predicate that at least one entry must meet.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>
#include <string>

#include "catalog/AddonDataList.h"
#include "engine/media/MediaLoader.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/ApplicationPaths.h"
#include "support/TestWorld.h"

namespace {

constexpr std::uintmax_t kMiB = 1024 * 1024;

// The catalog the application ships, read through the content library with its pictures decoded, beside
// the packaged folder the program reads by default and both language tables.
struct Shipped {
  // The catalog is fetched before the pictures it refers to are loaded, since PictureFault counts
  // a sprite that is not loaded as a fault. A language file without "strings" throws here, which
  // fails the test before an entry is checked.
  Shipped() {
    catalog = std::static_pointer_cast<AddonDataList>(
        world.content().GetAssetObject("catalog/Catalog", typeid(AddonDataList)));
    world.content().sprites().LoadPending(engine::Media().Pictures());
    engine::PathOverrides overrides;
    overrides.dataDir = world.dataDir();
    packaged = engine::ApplicationPaths::Resolve("test.addon.catalog", overrides).streamingAssetsPath;
    for (const std::string language : {"English", "Russian"})
      strings[language] = world.content().ReadJson("localization/" + language + ".json").at("strings");
  }

  TestWorld world;
  std::shared_ptr<AddonDataList> catalog;
  std::filesystem::path packaged;
  std::map<std::string, nlohmann::json> strings;
};

// What is wrong with one entry, or "" when nothing is.
using Check = std::function<std::string(const AddonData&, const Shipped&)>;

std::string PictureFault(const std::shared_ptr<engine::Sprite>& sprite, bool landscape) {
  if (!sprite || !sprite->IsLoaded()) return "a picture did not load";
  const auto& texture = *sprite->texture();
  // Picks the comparison that means a fault: a landscape picture must be strictly wider than high,
  // so 800x800 fails, while an icon must be exactly square, so 512x511 fails.
  if (landscape ? texture.width() <= texture.height() : texture.width() != texture.height())
    return sprite->key() + " is " + std::to_string(texture.width()) + "x" + std::to_string(texture.height());
  // Its size came from its header; its pixels are first read when it is drawn, which must not fail then.
  try {
    texture.Decode();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "";
}

std::string TranslationFault(const Shipped& shipped, const std::string& language, const std::string& key) {
  const auto& table = shipped.strings.at(language);
  // The key is looked for first because indexing a const json object with a key it lacks is
  // undefined.
  if (!table.contains(key) || !table[key].is_string() || table[key].get<std::string>().empty())
    return language + " has no text for " + key;
  // A Russian text equal to the English one counts as not translated. With no English text the
  // default "" is compared, which cannot match, as the text here is known to be non-empty.
  if (language != "English" && table[key] == shipped.strings.at("English").value(key, ""))
    return language + " repeats the English text of " + key;
  return "";
}

// The language is captured by value, as the returned function lives on in the table's row. The
// description is looked at only when the name has no fault.
Check Translated(std::string language) {
  return [language](const AddonData& addon, const Shipped& shipped) {
    const auto fault = TranslationFault(shipped, language, addon.NameKey());
    return fault.empty() ? TranslationFault(shipped, language, addon.DescriptionKey()) : fault;
  };
}

std::string IconFault(const AddonData& addon, const Shipped&) { return PictureFault(addon.Icon(), false); }

// An entry with no screenshots passes; SomeShippedEntry even needs one such entry.
std::string ScreenshotsFault(const AddonData& addon, const Shipped&) {
  for (const auto& screenshot : addon.Screenshots())
    if (auto fault = PictureFault(screenshot, true); !fault.empty()) return fault;
  return "";
}

std::string PackagedFileFault(const AddonData& addon, const Shipped& shipped) {
  const auto path = shipped.packaged / addon.FileKey();
  if (!std::filesystem::is_regular_file(path)) return "no packaged file " + path.string();
  const auto size = std::filesystem::file_size(path);
  // Both ends are allowed: 1048576 and 67108864 bytes pass, 1048575 does not.
  if (size < kMiB || size > 64 * kMiB) return path.string() + " holds " + std::to_string(size) + " bytes";
  std::string magic(4, '\0');
  // A file that cannot be opened leaves the four zero bytes in place, so it is reported as no zip
  // archive too.
  std::ifstream(path, std::ios::binary).read(magic.data(), 4);
  return magic == std::string("PK\x03\x04", 4) ? "" : path.string() + " is no zip archive";
}

std::string SharedFileKeyFault(const AddonData& addon, const Shipped& shipped) {
  const auto& addons = shipped.catalog->Addons();
  // The count takes in the entry itself, so 1 means the key is its own; when two entries share a
  // key, both are reported with 2.
  const auto same = std::count_if(addons.begin(), addons.end(),
                                  [&](const auto& other) { return other->FileKey() == addon.FileKey(); });
  return same == 1 ? "" : addon.FileKey() + " is named by " + std::to_string(same) + " entries";
}

struct EntryRow {
  const char* name;
  Check fault;
};

void PrintTo(const EntryRow& row, std::ostream* stream) { *stream << row.name; }

class EveryShippedEntry : public ::testing::TestWithParam<EntryRow> {};

TEST_P(EveryShippedEntry, Holds) {
  const Shipped shipped;
  // Stops here on a short catalog: over an empty one the loop below would check nothing and pass.
  ASSERT_GE(shipped.catalog->Addons().size(), 10u);
  for (const auto& addon : shipped.catalog->Addons())
    EXPECT_EQ(GetParam().fault(*addon, shipped), "") << addon->NameKey();
}

INSTANTIATE_TEST_SUITE_P(Rows, EveryShippedEntry,
                         ::testing::Values(EntryRow{"IconIsASquarePicture", IconFault},
                                           EntryRow{"ScreenshotsAreLandscapePictures", ScreenshotsFault},
                                           EntryRow{"FileIsAPackagedZipOfOneToSixtyFourMiB", PackagedFileFault},
                                           EntryRow{"FileKeyIsItsOwn", SharedFileKeyFault},
                                           EntryRow{"NamedAndDescribedInEnglish", Translated("English")},
                                           EntryRow{"NamedAndDescribedInRussian", Translated("Russian")}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The pages' own tests rely on the shipped catalog showing each of these at least once.
struct KindRow {
  const char* name;
  std::function<bool(const AddonData&)> is;
};

void PrintTo(const KindRow& row, std::ostream* stream) { *stream << row.name; }

class SomeShippedEntry : public ::testing::TestWithParam<KindRow> {};

TEST_P(SomeShippedEntry, Exists) {
  const Shipped shipped;
  const auto& addons = shipped.catalog->Addons();
  // False for an empty catalog, so that fails here too.
  EXPECT_TRUE(std::any_of(addons.begin(), addons.end(), [](const auto& addon) { return GetParam().is(*addon); }));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SomeShippedEntry,
    ::testing::Values(KindRow{"WithoutScreenshots", [](const AddonData& a) { return a.Screenshots().empty(); }},
                      KindRow{"WithoutVersions", [](const AddonData& a) { return a.Versions().empty(); }},
                      KindRow{"WithSeveralVersionLines",
                              [](const AddonData& a) { return a.Versions().find('\n') != std::string::npos; }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
