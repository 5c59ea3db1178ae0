// Frame cost of drawing a page of 100 UI elements (20 of them labels) offscreen, with the text cache and
// without it, and how many label pictures each frame rebuilt; then with the text cache in the former pixel
// format, RGBA32 pictures on an RGBA32 target, against today's ARGB8888. The ratios are printed last.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/diagnostics/Log.h"
#include "engine/media/MediaObjects.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/UiRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "support/FigureReporter.h"
#include "widgets/Texture2DConverterToSprite.h"

namespace {

constexpr int kElements = 100;
constexpr int kLabels = 20;
const std::filesystem::path kFonts = std::filesystem::path(__FILE__).parent_path().parent_path() / "content" / "fonts";

engine::ApplicationPaths BenchPaths() {
  engine::ApplicationPaths paths;
  paths.identifier = "bench.addon.catalog";
  paths.persistentDataPath = std::filesystem::temp_directory_path() / "addon-catalog-bench";
  return paths;
}

// A page like the application's: a grid of tiles and buttons, every fifth element a two-line label.
std::shared_ptr<engine::GameObject> BuildPage() {
  auto canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
  canvas->AddComponent<engine::Canvas>();
  auto sprite =
      Assets::Scripts::Extensions::Texture2DConverterToSprite::Convert(engine::Texture::Filled(64, 64, 0xFFFFFFFF));
  for (int i = 0; i < kElements; ++i) {
    auto element = engine::GameObject::Create<engine::RectTransform>("Element" + std::to_string(i));
    auto& rect = static_cast<engine::RectTransform&>(element->transform());
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.sizeDelta = {200, 150};
    element->SetParent(canvas.get());
    rect.SetAnchoredPosition({static_cast<float>(i % 5) * 216, static_cast<float>(i / 5) * 96});
    if (i % (kElements / kLabels) == 0) {
      auto label = element->AddComponent<engine::Label>();
      label->SetText("<b>Item " + std::to_string(i) + "</b>\nЭлемент списка");
      label->fontSize = 30;
    } else {
      auto image = element->AddComponent<engine::Image>();
      image->sprite = sprite;
      image->color = {0.2f + 0.008f * static_cast<float>(i), 0.5f, 0.9f, 1};
    }
  }
  return canvas;
}

// The pixel format of the target and the pictures uploaded; none, the renderer's own.
void DrawPage(benchmark::State& state, bool textCache,
              engine::PictureFormat pixelFormat = engine::PictureFormat::Native) {
  engine::Engine engine(BenchPaths(), 1);
  engine.screen().SetSize(540, 960);
  auto& fonts = engine.AddService(engine::OpenFonts(kFonts));
  engine.AddService(std::make_unique<engine::UiSystem>(engine.scene(), engine.phaseHooks(), &fonts));
  const auto target = engine::NewOffscreenTarget(540, 960, pixelFormat);
  engine::UiRenderer renderer(*target, fonts, pixelFormat);
  renderer.SetTextCacheEnabled(textCache);
  // Each frame, then its drawing, as a window draws at the end of the render phase.
  const auto frame = [&] {
    engine.Frame(engine::Seconds(1.0 / 60));
    renderer.Draw(engine.scene());
  };
  engine.LoadScene({BuildPage()});
  frame();  // the first frame builds every label's picture either way
  long rebuilt = 0;
  for (auto _ : state) {
    frame();
    rebuilt += renderer.lastFrame().labelTexturesBuilt;
  }
  state.counters["label_textures_per_frame"] = static_cast<double>(rebuilt) / static_cast<double>(state.iterations());
}

void BM_DrawPageWithTextCache(benchmark::State& state) { DrawPage(state, true); }
void BM_DrawPageWithoutTextCache(benchmark::State& state) { DrawPage(state, false); }
void BM_DrawPageInRgba32(benchmark::State& state) { DrawPage(state, true, engine::PictureFormat::Rgba32); }
BENCHMARK(BM_DrawPageWithTextCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPageWithoutTextCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPageInRgba32)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarks(argc, argv, [](const FigureReporter& figures) {
    const char* cached = "BM_DrawPageWithTextCache";
    const char* uncached = "BM_DrawPageWithoutTextCache";
    if (!figures.Has(cached) || !figures.Has(uncached)) return;
    const char* counter = "label_textures_per_frame";
    std::printf("\n100-element page, 20 labels, 540x960 offscreen:\n");
    std::printf("  with the text cache:    %.3f ms per frame, %.1f label textures rebuilt per frame (target 0)\n",
                figures.Time(cached), figures.Counter(cached, counter));
    std::printf("  without the text cache: %.3f ms per frame, %.1f label textures rebuilt per frame\n",
                figures.Time(uncached), figures.Counter(uncached, counter));
    std::printf("  ratio without / with: %.2f\n", figures.Time(uncached) / figures.Time(cached));
    const char* former = "BM_DrawPageInRgba32";
    if (!figures.Has(former)) return;
    std::printf("  with the text cache in RGBA32, the former format: %.3f ms per frame\n", figures.Time(former));
    std::printf("  ratio ARGB8888 / RGBA32: %.2f (target <= 0.7)\n", figures.Time(cached) / figures.Time(former));
  });
}
