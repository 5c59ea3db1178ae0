/*
 * Runs a table of typed queries through AddonSearch over five made-up entries and compares the ids
 * that come back, order included. The fixture writes one JSON asset per entry into a temporary
 * folder, loads them through a content library of its own and hands the search a lookup into a
 * fixed table of names, so the rows depend neither on the shipped catalog nor on the localization
 * tables. The name key of an entry is its id, which lets the rows state their results as ids.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "catalog/AddonSearch.h"
#include "engine/runtime/ContentLibrary.h"
#include "support/NameOfRow.h"
#include "support/TestWorld.h"

namespace {

// A catalog of five entries, named by key in each language; their file keys are "addons/<id>.zip".
const std::vector<std::string> kIds{"castle", "lava_leap", "cafe", "yolka", "lava_lamp"};
// Found looks names up with at(), which throws for a missing key, so an id added to kIds needs a
// name in both languages here. The capitals, the accent and the letter Ё are what the rows on case
// and accents search against.
const std::map<std::string, std::map<std::string, std::string>> kNames{{"English",
                                                                        {{"castle", "Stormwatch Castle"},
                                                                         {"lava_leap", "Lava Leap"},
                                                                         {"cafe", "Café Corner"},
                                                                         {"yolka", "Fir Tree"},
                                                                         {"lava_lamp", "LAVA LAMP"}}},
                                                                       {"Russian",
                                                                        {{"castle", "Замок Грозовой Дозор"},
                                                                         {"lava_leap", "Прыжки над лавой"},
                                                                         {"cafe", "Уютное кафе"},
                                                                         {"yolka", "Ёлка"},
                                                                         {"lava_lamp", "Лавовая лампа"}}}};

class SearchCatalog {
 public:
  SearchCatalog() {
    std::filesystem::create_directories(_root.path() / "assets");
    for (const auto& id : kIds)
      std::ofstream(_root.path() / "assets" / (id + ".json"))
          << R"({"type": "AddonData", "NameKey": ")" << id << R"(", "FileKey": "addons/)" << id << R"(.zip"})";
    // The files have to be on disk before the library loads them. The library itself is gone once
    // the constructor returns; the shared pointers in _addons keep the entries.
    engine::ContentLibrary library(_root.path(), _world.content().registry());
    for (const auto& id : kIds)
      _addons.push_back(std::static_pointer_cast<AddonData>(library.GetAssetObject(id, typeid(AddonData))));
  }

  // The ids of the entries `query` finds, searching the names of `language`.
  std::vector<std::string> Found(const std::string& language, const std::string& query) const {
    const auto& names = kNames.at(language);
    // The key arrives as a string_view while the map is keyed by std::string, hence the copy for
    // the lookup.
    const AddonSearch search(_addons, [&](std::string_view key) { return names.at(std::string(key)); });
    std::vector<std::string> ids;
    for (const auto& addon : search.Matching(query)) ids.push_back(addon->NameKey());
    return ids;
  }

 private:
  TestWorld _world;
  TempDir _root;
  std::vector<std::shared_ptr<AddonData>> _addons;
};

struct Row {
  const char* name;
  std::string language;
  std::string query;
  std::vector<std::string> found;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class SearchTable : public ::testing::TestWithParam<Row> {};

// Vectors compare element by element, so the right entries in the wrong order fail a row too.
TEST_P(SearchTable, FindsTheMatchingEntriesInCatalogOrder) {
  const SearchCatalog catalog;
  EXPECT_EQ(catalog.Found(GetParam().language, GetParam().query), GetParam().found);
}

// Some rows leave one way to match: "lava_" has an underscore that no English name holds, so its
// two hits come from the keys, while "addons" is in each file key and still finds nothing, because
// the folder is left out. "грозови" differs from the start of "Грозовой" only in its last letter,
// so the row fails if й is folded into и the way ё is folded into е.
INSTANTIATE_TEST_SUITE_P(Queries, SearchTable,
                         ::testing::Values(Row{"EmptyFindsAll", "English", "", kIds},
                                           Row{"OnlySpacesFindAll", "English", "   ", kIds},
                                           Row{"AnyCase", "English", "lAvA", {"lava_leap", "lava_lamp"}},
                                           Row{"PartOfAWord", "English", "atch", {"castle"}},
                                           Row{"SpacesAtTheEndsAreLeftOut", "English", " leap ", {"lava_leap"}},
                                           Row{"SpacesInsideCount", "English", "lava l", {"lava_leap", "lava_lamp"}},
                                           Row{"AccentTypedFindsTheNameWithout", "English", "cástle", {"castle"}},
                                           Row{"NoAccentTypedFindsTheNameWithOne", "English", "CAFE", {"cafe"}},
                                           Row{"TheFileNameOfTheKey", "English", "lava_", {"lava_leap", "lava_lamp"}},
                                           Row{"NotTheKeysFolder", "English", "addons", {}},
                                           Row{"NothingMatches", "English", "dragon", {}},
                                           Row{"RussianAnyCase", "Russian", "ЛАВ", {"lava_leap", "lava_lamp"}},
                                           Row{"RussianYeFindsYo", "Russian", "елка", {"yolka"}},
                                           Row{"RussianYoFindsYe", "Russian", "ЁЛ", {"yolka"}},
                                           Row{"RussianShortIIsNotI", "Russian", "грозови", {}},
                                           Row{"RussianShortI", "Russian", "грозовой", {"castle"}},
                                           Row{"LatinKeyWhileRussian", "Russian", "castle", {"castle"}},
                                           Row{"TheOtherLanguagesNamesAreNotSearched", "Russian", "stormwatch", {}}),
                         NameOfRow());

}  // namespace
