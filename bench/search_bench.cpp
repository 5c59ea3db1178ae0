// The list page's search over a catalog of 10,000 entries: one keystroke's filtering of the names folded when
// the language was set, against the goal of 2 ms a keystroke, and against folding every name again at each
// keystroke, the work that folding once saves. The names are the shipped ones in both languages, numbered.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ApplicationTypes.h"
#include "catalog/AddonData.h"
#include "catalog/AddonSearch.h"
#include "engine/content/TypeRegistry.h"
#include "engine/runtime/ContentLibrary.h"
#include "support/FigureReporter.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEntries = 10'000;
constexpr double kGoalMs = 2;
const char* const kShipped[] = {
    "Stormwatch Castle", "Sky Islands",     "Pastel Blocks",        "Knights of the Realm",   "Lava Leap",
    "Cozy Furniture",    "Steam Railways",  "Harvest Valley",       "Hide and Seek: Village", "Dragon Tamers",
    "Retro Pixels",      "Orbital Station", "Замок Грозовой Дозор", "Небесные острова",       "Прыжки над лавой",
    "Ёлочные игрушки"};
// A word typed a letter at a time, as the field sends it.
const char* const kKeystrokes[] = {"л", "ла", "лав", "лаво", "лавой"};

// 10,000 entries, each named by its own key, loaded as the catalog's data assets are.
class Catalog {
 public:
  Catalog() : _root(fs::temp_directory_path() / "addon-catalog-bench-search") {
    fs::remove_all(_root);
    fs::create_directories(_root / "assets");
    for (int i = 0; i < kEntries; ++i) {
      const std::string key = "entry" + std::to_string(i);
      std::ofstream(_root / "assets" / (key + ".json"))
          << R"({"type": "AddonData", "NameKey": ")" << key << R"(", "FileKey": "addons/)" << key << R"(.zip"})";
      _names[key] = std::string(kShipped[i % std::size(kShipped)]) + " " + std::to_string(i);
    }
    RegisterApplicationTypes(_registry);
    engine::ContentLibrary library(_root, _registry);
    for (int i = 0; i < kEntries; ++i)
      _addons.push_back(
          std::static_pointer_cast<AddonData>(library.GetAssetObject("entry" + std::to_string(i), typeid(AddonData))));
  }
  ~Catalog() { fs::remove_all(_root); }

  AddonSearch Folded() const {
    return AddonSearch(_addons, [this](std::string_view key) { return _names.at(std::string(key)); });
  }

 private:
  fs::path _root;
  engine::TypeRegistry _registry;
  std::map<std::string, std::string> _names;
  std::vector<std::shared_ptr<AddonData>> _addons;
};

const Catalog& TheCatalog() {
  static const Catalog catalog;
  return catalog;
}

// Per keystroke.
void BM_FilterFoldedNames(benchmark::State& state) {
  const AddonSearch search = TheCatalog().Folded();
  for (auto _ : state)
    for (const char* query : kKeystrokes) benchmark::DoNotOptimize(search.Matching(query));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(kKeystrokes)));
}

void BM_FoldNamesAndFilter(benchmark::State& state) {
  for (auto _ : state)
    for (const char* query : kKeystrokes) benchmark::DoNotOptimize(TheCatalog().Folded().Matching(query));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(kKeystrokes)));
}

BENCHMARK(BM_FilterFoldedNames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FoldNamesAndFilter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarks(argc, argv, [](const FigureReporter& figures) {
    if (!figures.HasAll({"BM_FilterFoldedNames", "BM_FoldNamesAndFilter"})) return;
    const double keystrokes = static_cast<double>(std::size(kKeystrokes));
    const double filter = figures.Time("BM_FilterFoldedNames") / keystrokes;
    const double refold = figures.Time("BM_FoldNamesAndFilter") / keystrokes;
    std::printf(
        "\nsearch of %d entries, per keystroke: %.3f ms (goal <= %.0f ms; ratio %.3f); folding every name again "
        "each keystroke: %.3f ms (ratio %.1f)\n",
        kEntries, filter, kGoalMs, filter / kGoalMs, refold, refold / filter);
  });
}
