// The start's "already installed" check: the record of 100 installed add-ons read and every key checked
// against its file and the catalog's digest, as the list page does for its entries. Nothing changed since the
// record was written, so no file is read; the references measured in the same run are a bare stat of each
// file (the floor) and the same check after every file's stamp has changed (each then digested once).
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/files/Sha256.h"
#include "loading/InstalledAddons.h"
#include "support/FigureReporter.h"

namespace {

namespace fs = std::filesystem;
using Scripts::FileLoaders::InstalledAddons;
using Scripts::FileLoaders::StoredState;

constexpr int kAddons = 100;
constexpr std::size_t kFileBytes = 1024 * 1024;
constexpr double kBudgetMs = 5;

struct Installed {
  std::string key;
  engine::FileDigest digest;
};

// A data folder with kAddons recorded files, made once for every benchmark of the run.
class DataFolder {
 public:
  DataFolder() : _path(fs::temp_directory_path() / "installed_bench") {
    fs::remove_all(_path);
    std::mt19937 random(7);
    std::string bytes(kFileBytes, '\0');
    InstalledAddons installed(_path, "bench");
    for (int i = 0; i < kAddons; ++i) {
      for (char& byte : bytes) byte = static_cast<char>(random());
      const std::string key = "addons/addon" + std::to_string(i) + ".zip";
      fs::create_directories((_path / key).parent_path());
      std::ofstream(_path / key, std::ios::binary) << bytes;
      engine::Sha256 hash;
      hash.Update(bytes);
      _addons.push_back({key, {kFileBytes, hash.FinishHex()}});
      installed.RecordStore(key, _addons.back().digest);
    }
  }
  ~DataFolder() { fs::remove_all(_path); }

  const fs::path& path() const { return _path; }
  const std::vector<Installed>& addons() const { return _addons; }

 private:
  fs::path _path;
  std::vector<Installed> _addons;
};

DataFolder& Folder() {
  static DataFolder folder;
  return folder;
}

void BM_StartCheck(benchmark::State& state) {
  const DataFolder& folder = Folder();
  for (auto _ : state) {
    InstalledAddons installed(folder.path(), "bench");
    int stored = 0;
    for (const auto& addon : folder.addons())
      stored += installed.Check(addon.key, addon.digest).state == StoredState::Stored ? 1 : 0;
    if (stored != kAddons) state.SkipWithError("an installed add-on was not found stored");
  }
}
BENCHMARK(BM_StartCheck)->Unit(benchmark::kMillisecond);

void BM_StatEachFile(benchmark::State& state) {
  const DataFolder& folder = Folder();
  for (auto _ : state) {
    struct stat status {};
    for (const auto& addon : folder.addons())
      benchmark::DoNotOptimize(::stat((folder.path() / addon.key).c_str(), &status));
  }
}
BENCHMARK(BM_StatEachFile)->Unit(benchmark::kMillisecond);

// Each file's stamp is changed before the timed check, so the check reads and digests every one.
void BM_StartCheckAfterEveryStampChanged(benchmark::State& state) {
  const DataFolder& folder = Folder();
  for (auto _ : state) {
    state.PauseTiming();
    for (const auto& addon : folder.addons()) {
      const auto file = folder.path() / addon.key;
      fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(1));
    }
    state.ResumeTiming();
    InstalledAddons installed(folder.path(), "bench");
    for (const auto& addon : folder.addons()) benchmark::DoNotOptimize(installed.Check(addon.key, addon.digest));
  }
}
BENCHMARK(BM_StartCheckAfterEveryStampChanged)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarks(argc, argv, [](const FigureReporter& figures) {
    const char* check = "BM_StartCheck";
    const char* stat = "BM_StatEachFile";
    const char* digested = "BM_StartCheckAfterEveryStampChanged/iterations:3";
    if (!figures.HasAll({check, stat})) return;
    std::printf("\nStart check of %d installed add-ons (record read, every file found as recorded):\n", kAddons);
    std::printf("  %.3f ms (budget %.0f ms); %.1f x a bare stat of each file (%.3f ms)\n", figures.Time(check),
                kBudgetMs, figures.Time(check) / figures.Time(stat), figures.Time(stat));
    if (figures.Has(digested))
      std::printf("  with every stamp changed, each %zu KiB file digested once: %.1f ms (%.0f x)\n", kFileBytes / 1024,
                  figures.Time(digested), figures.Time(digested) / figures.Time(check));
  });
}
