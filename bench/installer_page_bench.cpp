// The installer page's first frame (the frame after it is made, in which its labels' sizes are fitted and
// its copy starts) in a fresh run, where only the start page has been drawn, printed against the goal of
// 1 ms; beside it, the same frame once the page has been opened before in the run.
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
#include "engine/media/MediaObjects.h"
#include "engine/render/UiRenderer.h"
#include "engine/runtime/ContentLibrary.h"
#include "engine/runtime/Engine.h"
#include "host/ProgramHost.h"
#include "shell/PageOpener.h"
#include "support/FigureReporter.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(__FILE__).parent_path().parent_path() / "content";
constexpr double kFrame = 1.0 / 60;
constexpr double kGoalMs = 1;

// A fresh run of the real content with the UI, its labels measured with the bundled font and every frame
// drawn offscreen at the window's default size as a window draws it, past its start page, with the first
// catalog entry chosen.
class FreshRun {
 public:
  explicit FreshRun(const ScratchFolder& scratch)
      : _host(Options(scratch)), _target(engine::NewOffscreenTarget(540, 960)), _renderer(*_target, *_host.fonts()) {
    _host.LoadScene("scene.json");
    for (double t = 0; t < 2; t += kFrame) Frame();
    const auto catalog = std::static_pointer_cast<AddonDataList>(
        _host.content().GetAssetObject("catalog/Catalog", typeid(AddonDataList)));
    CurrentAddonContainer::SetCurrentAddon(catalog->Addons().front());
    CurrentAddonContainer::SetIsDownloaded(false);
  }

  void Frame() {
    _host.engine().Frame(engine::Seconds(kFrame));
    _renderer.Draw(_host.engine().scene());
  }
  void Open(Page page) { _host.engine().scene().Find("Canvas/Pages")->GetComponent<PageOpener>()->Open(page); }

  // Timed by hand: the page's instantiation before the frame and the drawing after it are left out, as the
  // frame's work on the main thread is the figure.
  void OpenInstallerAndTimeItsFirstFrame(benchmark::State& state) {
    Open(Page::AddonInstaller);
    const auto start = std::chrono::steady_clock::now();
    _host.engine().Frame(engine::Seconds(kFrame));
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    _renderer.Draw(_host.engine().scene());
  }

 private:
  static ProgramHost::Options Options(const ScratchFolder& scratch) {
    ProgramHost::Options options;
    options.contentRoot = kContent;
    options.paths.dataDir = scratch.path() / "data";
    options.paths.identifier = "bench.addon.catalog";
    options.ui = true;
    options.drawable = true;
    return options;
  }

  ProgramHost _host;
  engine::ModulePtr<engine::OffscreenTarget> _target;
  engine::UiRenderer _renderer;
};

void BM_InstallerFirstFrameInAFreshRun(benchmark::State& state) {
  ScratchFolder scratch{"addon-catalog-bench-installer-page"};
  for (auto _ : state) {
    auto run = std::make_unique<FreshRun>(scratch);
    run->OpenInstallerAndTimeItsFirstFrame(state);
    run.reset();
    fs::remove_all(scratch.path() / "data");
  }
}
BENCHMARK(BM_InstallerFirstFrameInAFreshRun)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// The reference: the page has come and gone once in this run, so its labels' texts and rectangles have been
// met before (each new page fits its own labels again).
void BM_InstallerFirstFrameOpenedBefore(benchmark::State& state) {
  ScratchFolder scratch{"addon-catalog-bench-installer-page"};
  FreshRun run(scratch);
  for (auto _ : state) {
    run.Open(Page::MainMenu);
    for (double t = 0; t < 1; t += kFrame) run.Frame();
    fs::remove_all(scratch.path() / "data" / CurrentAddonContainer::CurrentAddon()->FileKey());
    CurrentAddonContainer::SetIsDownloaded(false);
    run.OpenInstallerAndTimeItsFirstFrame(state);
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
