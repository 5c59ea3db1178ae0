// The catalog's figures, through the real pages on the real content: building the list page of generated
// catalogs of 1,000, 10,000 and 100,000 entries against one of 10, and a frame while scrolling each with the
// mouse wheel, drawn offscreen (with only the rows in view made and drawn, the ratios stay near 1); opening
// the list of 100,000 entries in a new program, its catalog read, against the same with 10; and installing
// the largest shipped add-on through the installer page, with the longest frame of main-thread work while
// the copy runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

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
using Clock = std::chrono::steady_clock;

const fs::path kContent = fs::path(__FILE__).parent_path().parent_path() / "content";
constexpr double kFrame = 1.0 / 60;
constexpr double kSettle = 0.4;  // past a page's slide

// The content, whose catalog lists the shipped entries over and over, `entries` in all.
fs::path GeneratedContent(const ScratchFolder& scratch, int entries) {
  const fs::path root = scratch.path() / "content";
  fs::copy(kContent, root, fs::copy_options::recursive);
  const fs::path catalogDir = root / "assets" / "catalog";
  std::vector<std::string> shipped;
  for (const auto& entry : fs::directory_iterator(catalogDir))
    if (entry.path().stem() != "Catalog") shipped.push_back(entry.path().stem().string());
  std::sort(shipped.begin(), shipped.end());
  std::ofstream catalog(catalogDir / "Catalog.json");
  catalog << "{\"type\": \"AddonDataList\", \"Addons\": [";
  for (int i = 0; i < entries; ++i)
    catalog << (i == 0 ? "" : ", ") << "{\"asset\": \"catalog/" << shipped[static_cast<std::size_t>(i) % shipped.size()]
            << "\"}";
  catalog << "]}\n";
  return root;
}

ProgramHost::Options HostOptions(const fs::path& content, const fs::path& data,
                                 const std::optional<std::string>& assets = std::nullopt) {
  ProgramHost::Options options;
  options.contentRoot = content;
  options.paths.dataDir = data;
  options.paths.identifier = "bench.addon.catalog";
  options.paths.assets = assets;
  options.ui = true;
  options.drawable = true;
  return options;
}

// The program host with the UI, labels measured with the bundled font, and a renderer drawing each frame
// offscreen at the window's default size, as the window does at the end of its frame.
class DrawnHost {
 public:
  DrawnHost(const fs::path& content, const fs::path& data, const std::optional<std::string>& assets = std::nullopt)
      : _host(HostOptions(content, data, assets)),
        _target(engine::NewOffscreenTarget(540, 960)),
        _renderer(*_target, *_host.fonts()) {
    _host.LoadScene("scene.json");
  }

  engine::Engine& engine() { return _host.engine(); }
  ProgramHost& host() { return _host; }
  PageOpener& opener() { return *engine().scene().Find("Canvas/Pages")->GetComponent<PageOpener>(); }
  void Frame(double seconds) {
    engine().Frame(engine::Seconds(seconds));
    _renderer.Draw(engine().scene());
  }
  // Past the start page's first frames, as the user meets it.
  void Start() {
    for (double t = 0; t < 2; t += kFrame) Frame(kFrame);
  }
  void Settle() {
    for (double t = 0; t < kSettle; t += kFrame) Frame(kFrame);
  }

 private:
  ProgramHost _host;
  engine::ModulePtr<engine::OffscreenTarget> _target;
  engine::UiRenderer _renderer;
};

// Opening the list page and its first frame, in which the list fills.
void BM_BuildListPage(benchmark::State& state) {
  ScratchFolder scratch("addon-catalog-bench-build");
  DrawnHost host(GeneratedContent(scratch, static_cast<int>(state.range(0))), scratch.path() / "data");
  host.Start();
  for (auto _ : state) {
    host.opener().Open(Page::Addons);
    host.Frame(kFrame);
    state.PauseTiming();
    host.Settle();  // the page before slides out and goes, and the guard lifts
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildListPage)->Arg(10)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A new program on the content of a catalog of `entries`: its scene loaded (the catalog read with it), the
// list page opened and its first frame drawn; not the wait, in between, for the start page's slide.
void BM_OpenListInNewProgram(benchmark::State& state) {
  ScratchFolder scratch("addon-catalog-bench-open");
  const fs::path content = GeneratedContent(scratch, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto host = std::make_unique<DrawnHost>(content, scratch.path() / "data");
    state.PauseTiming();
    host->Frame(kFrame);
    host->Settle();
    state.ResumeTiming();
    host->opener().Open(Page::Addons);
    host->Frame(kFrame);
    state.PauseTiming();
    host.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenListInNewProgram)->Arg(10)->Arg(100000)->Unit(benchmark::kMillisecond);

// Of that opening, reading the catalog of `entries` alone: a new content library each time, the shipped
// entries that the catalog repeats already read into it.
void BM_ReadCatalog(benchmark::State& state) {
  ScratchFolder scratch("addon-catalog-bench-read");
  const fs::path content = GeneratedContent(scratch, static_cast<int>(state.range(0)));
  ProgramHost host(HostOptions(content, scratch.path() / "data"));
  for (auto _ : state) {
    state.PauseTiming();
    engine::ContentLibrary library(content, host.content().registry());
    for (const auto& entry : fs::directory_iterator(content / "assets" / "catalog"))
      if (entry.path().stem() != "Catalog")
        library.GetAssetObject("catalog/" + entry.path().stem().string(), typeid(AddonData));
    state.ResumeTiming();
    benchmark::DoNotOptimize(library.GetAssetObject("catalog/Catalog", typeid(AddonDataList)));
  }
}
BENCHMARK(BM_ReadCatalog)->Arg(10)->Arg(100000)->Unit(benchmark::kMillisecond);

// A frame while the wheel scrolls the list page down and back up, drawn.
void BM_ScrollListPage(benchmark::State& state) {
  ScratchFolder scratch("addon-catalog-bench-scroll");
  DrawnHost host(GeneratedContent(scratch, static_cast<int>(state.range(0))), scratch.path() / "data");
  host.Start();
  host.opener().Open(Page::Addons);
  host.Settle();
  host.engine().input().QueuePointerMove({270, 480});
  int frame = 0;
  for (auto _ : state) {
    // Eight steps down, eight back up: within the shorter list's length.
    host.engine().input().QueueScroll({0, (frame++ / 8) % 2 == 0 ? -1.f : 1.f});
    host.Frame(kFrame);
  }
}
BENCHMARK(BM_ScrollListPage)->Arg(10)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The shipped add-on with the largest packaged file.
std::shared_ptr<AddonData> LargestAddon(ProgramHost& host) {
  const auto catalog =
      std::static_pointer_cast<AddonDataList>(host.content().GetAssetObject("catalog/Catalog", typeid(AddonDataList)));
  std::shared_ptr<AddonData> largest;
  std::uintmax_t largestSize = 0;
  for (const auto& addon : catalog->Addons()) {
    const auto size = fs::file_size(fs::path(host.paths().streamingAssetsPath) / addon->FileKey());
    if (size > largestSize) {
      largest = addon;
      largestSize = size;
    }
  }
  return largest;
}

// The installer page copying the largest add-on and counting, until it has finished, in frames paced at 60 a
// second as a window's are: the longest frame of main-thread work (the engine's frame, without its drawing),
// that of the page's first frame (it starts the copy) and the longest of the others.
void BM_InstallLargestAddon(benchmark::State& state) {
  ScratchFolder scratch("addon-catalog-bench-install");
  DrawnHost host(kContent, scratch.path() / "data");
  host.Start();
  const auto addon = LargestAddon(host.host());
  CurrentAddonContainer::SetCurrentAddon(addon);
  double firstFrame = 0;
  double laterFrames = 0;
  for (auto _ : state) {
    fs::remove(scratch.path() / "data" / addon->FileKey());
    CurrentAddonContainer::SetIsDownloaded(false);
    host.opener().Open(Page::AddonInstaller);
    auto tick = Clock::now();
    for (int frame = 0; !CurrentAddonContainer::IsDownloaded(); ++frame) {
      const auto start = Clock::now();
      host.engine().Frame(engine::Seconds(kFrame));
      const double took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      double& longest = frame == 0 ? firstFrame : laterFrames;
      longest = std::max(longest, took);
      tick += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(tick);
    }
    state.PauseTiming();
    host.Settle();
    state.ResumeTiming();
  }
  state.counters["first_frame_ms"] = firstFrame;
  state.counters["longest_later_frame_ms"] = laterFrames;
  state.counters["file_mib"] =
      static_cast<double>(fs::file_size(scratch.path() / "data" / addon->FileKey())) / (1024.0 * 1024.0);
}
BENCHMARK(BM_InstallLargestAddon)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarks(argc, argv, [](const FigureReporter& figures) {
    const char* build10 = "BM_BuildListPage/10";
    if (figures.Has(build10)) {
      std::printf("\nList page, built (opening and its first frame), goal at most 10 ms at any size:\n");
      std::printf("  10 entries:      %8.3f ms\n", figures.Time(build10));
      for (const char* entries : {"1000", "10000", "100000"}) {
        const std::string name = std::string("BM_BuildListPage/") + entries;
        if (figures.Has(name))
          std::printf("  %-7s entries: %8.3f ms, %.2f x the 10 entries'\n", entries, figures.Time(name),
                      figures.Time(name) / figures.Time(build10));
      }
    }
    const char* scroll10 = "BM_ScrollListPage/10";
    if (figures.Has(scroll10)) {
      std::printf("List page, a frame while scrolling with the wheel, drawn 540x960 offscreen, goal at most 1.2 x:\n");
      std::printf("  10 entries:      %8.3f ms\n", figures.Time(scroll10));
      for (const char* entries : {"10000", "100000"}) {
        const std::string name = std::string("BM_ScrollListPage/") + entries;
        if (figures.Has(name))
          std::printf("  %-7s entries: %8.3f ms, %.2f x the 10 entries'\n", entries, figures.Time(name),
                      figures.Time(name) / figures.Time(scroll10));
      }
    }
    const char* open10 = "BM_OpenListInNewProgram/10";
    const char* open100000 = "BM_OpenListInNewProgram/100000";
    if (figures.HasAll({open10, open100000}))
      std::printf(
          "A new program opening the list page, its catalog read:\n"
          "  10 entries:      %8.3f ms\n  100000 entries:  %8.3f ms (goal at most 200 ms), %.2f x the 10 "
          "entries'\n",
          figures.Time(open10), figures.Time(open100000), figures.Time(open100000) / figures.Time(open10));
    const char* read10 = "BM_ReadCatalog/10";
    const char* read100000 = "BM_ReadCatalog/100000";
    if (figures.HasAll({read10, read100000}))
      std::printf("  of which reading the catalog: %.3f ms with 10 entries, %.3f ms with 100000\n",
                  figures.Time(read10), figures.Time(read100000));
    const char* install = "BM_InstallLargestAddon/iterations:3";
    if (figures.Has(install))
      std::printf(
          "Install of the largest shipped add-on (%.0f MiB) through the installer page, 60 frames a second:\n"
          "  longest main-thread frame: %.3f ms (goal at most 2 ms)\n"
          "    the page's first frame, which starts the copy: %.3f ms\n"
          "    the longest while the copy and the count run: %.3f ms\n",
          figures.Counter(install, "file_mib"),
          std::max(figures.Counter(install, "first_frame_ms"), figures.Counter(install, "longest_later_frame_ms")),
          figures.Counter(install, "first_frame_ms"), figures.Counter(install, "longest_later_frame_ms"));
  });
}
