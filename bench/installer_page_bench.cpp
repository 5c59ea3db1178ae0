// The installer page's first frame (the frame after it is made, in which its labels' sizes are fitted and
// its copy starts) in a fresh run, where no label has been fitted and the fonts have only been opened, printed
// against the goal of 1 ms; beside it, the same frame once the page has been opened before in the run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "catalog/AddonData.h"
#include "catalog/AddonDataList.h"
#include "catalog/CurrentAddonContainer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/runtime/ContentLibrary.h"
#include "engine/runtime/Engine.h"
#include "host/ProgramHost.h"
#include "shell/PageOpener.h"
#include "support/FigureReporter.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(__FILE__).parent_path().parent_path() / "content";
constexpr double kFrame = 1.0 / 60;
constexpr double kGoalMs = 1;

// A scratch data folder removed with what it holds.
class Scratch {
 public:
  Scratch() : _path(fs::temp_directory_path() / "addon-catalog-bench-installer-page") {
    fs::remove_all(_path);
    fs::create_directories(_path);
  }
  ~Scratch() { fs::remove_all(_path); }
  const fs::path& path() const { return _path; }

 private:
  fs::path _path;
};

// A fresh run of the real content with the UI and its labels measured with the bundled font, past its start
// page and on the main menu, with the first catalog entry chosen.
std::unique_ptr<ProgramHost> FreshRun(const Scratch& scratch) {
  ProgramHost::Options options;
  options.contentRoot = kContent;
  options.paths.dataDir = scratch.path() / "data";
  options.paths.identifier = "bench.addon.catalog";
  options.ui = true;
  options.drawable = true;
  auto host = std::make_unique<ProgramHost>(options);
  host->LoadScene("scene.json");
  for (double t = 0; t < 2; t += kFrame) host->engine().Frame(engine::Seconds(kFrame));
  const auto catalog =
      std::static_pointer_cast<AddonDataList>(host->content().GetAssetObject("catalog/Catalog", typeid(AddonDataList)));
  CurrentAddonContainer::SetCurrentAddon(catalog->Addons().front());
  CurrentAddonContainer::SetIsDownloaded(false);
  return host;
}

PageOpener& Opener(ProgramHost& host) {
  return *host.engine().scene().Find("Canvas/Pages")->GetComponent<PageOpener>();
}

// Timed by hand: the page's instantiation is left out, as the frame that follows is the figure.
void OpenInstallerAndTimeItsFirstFrame(benchmark::State& state, ProgramHost& host) {
  Opener(host).Open(Page::AddonInstaller);
  const auto start = std::chrono::steady_clock::now();
  host.engine().Frame(engine::Seconds(kFrame));
  state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

void BM_InstallerFirstFrameInAFreshRun(benchmark::State& state) {
  Scratch scratch;
  for (auto _ : state) {
    auto host = FreshRun(scratch);
    OpenInstallerAndTimeItsFirstFrame(state, *host);
    host.reset();
    fs::remove_all(scratch.path() / "data");
  }
}
BENCHMARK(BM_InstallerFirstFrameInAFreshRun)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// The reference: the page has come and gone once in this run, so its labels' texts and rectangles have been
// met before (each new page fits its own labels again).
void BM_InstallerFirstFrameOpenedBefore(benchmark::State& state) {
  Scratch scratch;
  auto host = FreshRun(scratch);
  for (auto _ : state) {
    Opener(*host).Open(Page::MainMenu);
    for (double t = 0; t < 1; t += kFrame) host->engine().Frame(engine::Seconds(kFrame));
    fs::remove_all(scratch.path() / "data" / CurrentAddonContainer::CurrentAddon()->FileKey());
    CurrentAddonContainer::SetIsDownloaded(false);
    OpenInstallerAndTimeItsFirstFrame(state, *host);
  }
}
BENCHMARK(BM_InstallerFirstFrameOpenedBefore)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarks(argc, argv, [](const FigureReporter& figures) {
    const char* fresh = "BM_InstallerFirstFrameInAFreshRun/iterations:20/manual_time";
    const char* before = "BM_InstallerFirstFrameOpenedBefore/iterations:20/manual_time";
    if (!figures.HasAll({fresh, before})) return;
    std::printf("\nThe installer page's first frame, labels fitted with the bundled font:\n");
    std::printf("  in a fresh run: %.3f ms (goal at most %.0f ms; ratio to the goal %.2f)\n", figures.Time(fresh),
                kGoalMs, figures.Time(fresh) / kGoalMs);
    std::printf("  opened before in the run: %.3f ms (ratio fresh / opened before %.2f)\n", figures.Time(before),
                figures.Time(fresh) / figures.Time(before));
  });
}
