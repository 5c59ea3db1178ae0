// Laying out 1 MB of text with the bundled font: as one line without wrapping (a name of that length) and
// as short lines wrapped in a page's box (a long list of versions). Time is printed against the floor of
// measuring every word of the same text once, and memory as the heap's peak during the layout above what
// was in use before it, against the text's own size.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "engine/media/MediaObjects.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/TextLayout.h"
#include "support/FigureReporter.h"

namespace {

std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

void* Allocate(std::size_t size) {
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) throw std::bad_alloc();
  const std::size_t live = liveBytes += malloc_usable_size(memory);
  for (std::size_t peak = peakBytes; live > peak && !peakBytes.compare_exchange_weak(peak, live);) {
  }
  return memory;
}

void Release(void* memory) {
  if (memory == nullptr) return;
  liveBytes -= malloc_usable_size(memory);
  std::free(memory);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void operator delete(void* memory) noexcept { Release(memory); }
void operator delete(void* memory, std::size_t) noexcept { Release(memory); }

namespace {

constexpr std::size_t kTextBytes = 1 << 20;
constexpr float kFontSize = 30;
constexpr float kBoxWidth = 480;
const std::filesystem::path kFonts = std::filesystem::path(__FILE__).parent_path().parent_path() / "content" / "fonts";

engine::FontLibrary& Fonts() {
  static const auto fonts = engine::OpenFonts(kFonts);
  return *fonts;
}

// About `kTextBytes` of `line` repeated, as one run of the default look.
std::vector<engine::TextRun> Text(const std::string& line) {
  std::string text;
  text.reserve(kTextBytes + line.size());
  while (text.size() < kTextBytes) text += line;
  return {{std::move(text), {false, false, {1, 1, 1, 1}, kFontSize}}};
}

const std::vector<engine::TextRun>& OneLine() {
  static const auto text = Text("an add-on name that goes on ");
  return text;
}
const std::vector<engine::TextRun>& ShortLines() {
  static const auto text = Text("1.0.2 fixed\n");
  return text;
}

// The heap's peak while `work` runs, above what was in use when it began.
template <class Work>
double PeakMiB(Work&& work) {
  const std::size_t before = liveBytes;
  peakBytes = before;
  work();
  return static_cast<double>(peakBytes - before) / (1 << 20);
}

void LayOut(benchmark::State& state, const std::vector<engine::TextRun>& runs, bool wrap) {
  auto& fonts = Fonts();
  state.counters["peak_MiB"] =
      PeakMiB([&] { benchmark::DoNotOptimize(engine::LayOutText(runs, kBoxWidth, wrap, 1, fonts)); });
  for (auto _ : state) benchmark::DoNotOptimize(engine::LayOutText(runs, kBoxWidth, wrap, 1, fonts));
}

// The floor: every word of the text measured once, as any layout must.
void MeasureEveryWordOnce(benchmark::State& state, const std::vector<engine::TextRun>& runs) {
  auto& fonts = Fonts();
  const std::string& text = runs.front().text;
  for (auto _ : state) {
    float width = 0;
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = std::min(text.find_first_of(" \n", start), text.size());
      width += fonts.Width(std::string_view(text).substr(start, end - start), false, false, kFontSize);
      start = end + 1;
    }
    benchmark::DoNotOptimize(width);
  }
}

void BM_LayOutOneLine(benchmark::State& state) { LayOut(state, OneLine(), false); }
void BM_LayOutShortLinesWrapped(benchmark::State& state) { LayOut(state, ShortLines(), true); }
void BM_MeasureOneLinesWords(benchmark::State& state) { MeasureEveryWordOnce(state, OneLine()); }
void BM_MeasureShortLinesWords(benchmark::State& state) { MeasureEveryWordOnce(state, ShortLines()); }
BENCHMARK(BM_LayOutOneLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayOutShortLinesWrapped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasureOneLinesWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasureShortLinesWords)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarks(argc, argv, [](const FigureReporter& figures) {
    const double textMiB = static_cast<double>(kTextBytes) / (1 << 20);
    const auto print = [&](const char* what, const char* layout, const char* floor) {
      if (!figures.HasAll({layout, floor})) return;
      const double peak = figures.Counter(layout, "peak_MiB");
      std::printf(
          "%s: %.1f ms (target <= 500 ms; ratio to measuring its words once %.2f), heap peak %.1f MiB above "
          "the run before it (target <= 64 MiB; ratio to the text %.2f)\n",
          what, figures.Time(layout), figures.Time(layout) / figures.Time(floor), peak, peak / textMiB);
    };
    std::printf("\n1 MiB of text laid out with the bundled font at %.0f px:\n", kFontSize);
    print("  one line, not wrapped", "BM_LayOutOneLine", "BM_MeasureOneLinesWords");
    print("  short lines wrapped in a 480 px box", "BM_LayOutShortLinesWrapped", "BM_MeasureShortLinesWords");
  });
}
