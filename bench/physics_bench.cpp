// The physics phase over UI boxes: a frame with it against the same frame without, and its cost per box
// from 50 to 800 boxes, each printed beside the reference measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/FigureReporter.h"

namespace {

constexpr int kBlockerLayer = 5;

engine::ApplicationPaths BenchPaths() {
  engine::ApplicationPaths paths;
  paths.identifier = "bench.addon.catalog";
  paths.persistentDataPath = std::filesystem::temp_directory_path() / "addon-catalog-bench";
  return paths;
}

void AddBox(engine::GameObject& parent, const std::string& name, engine::Vector2 centre, engine::Vector2 size,
            bool body, int layer) {
  auto object = engine::GameObject::Create<engine::RectTransform>(name);
  auto& rect = static_cast<engine::RectTransform&>(object->transform());
  rect.anchorMin = rect.anchorMax = {0, 0};
  rect.sizeDelta = size;
  object->SetLayer(layer);
  object->SetParent(&parent);
  rect.SetAnchoredPosition(centre);
  object->AddComponent<engine::BoxCollider>()->size = {size.x, size.y, 1};
  if (body) object->AddComponent<engine::Rigidbody>()->useGravity = false;
}

// A long list page: rows of four cells, each cell an ad part with its watcher (a body) on the same spot,
// and every fourth row a blocker over the row (a panel's edge, say), so contacts are found every frame.
void BuildPage(engine::Engine& engine, int boxes) {
  auto canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine.scene().Adopt(canvas, nullptr);
  for (int i = 0; i < boxes; ++i) {
    const int cell = i / 2;
    const int row = cell / 4;
    const engine::Vector2 centre{135.0f + 270.0f * static_cast<float>(cell % 4), 50.0f + 100.0f * row};
    if (i % 8 == 7 && row % 4 == 0)
      AddBox(*canvas, "Blocker", {540, centre.y}, {1080, 40}, false, kBlockerLayer);
    else
      AddBox(*canvas, (i % 2 == 0 ? "Part " : "Watcher ") + std::to_string(cell), centre, {260, 90}, i % 2 == 1, 0);
  }
}

void RunFrames(benchmark::State& state, bool physics) {
  engine::Engine engine(BenchPaths(), 1);
  // The frame of a page: its layout pass and pointer events, with or without the physics phase.
  engine.AddService(std::make_unique<engine::UiSystem>(engine.scene(), engine.phaseHooks()));
  if (physics) engine.AddService(std::make_unique<engine::PhysicsSystem>(engine.scene(), engine.phaseHooks()));
  BuildPage(engine, static_cast<int>(state.range(0)));
  engine.Frame(engine::Seconds(1.0 / 60));
  for (auto _ : state) engine.Frame(engine::Seconds(1.0 / 60));
}

void BM_FrameWithPhysics(benchmark::State& state) { RunFrames(state, true); }
void BM_FrameWithoutPhysics(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_FrameWithPhysics)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithoutPhysics)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarks(argc, argv, [](const FigureReporter& figures) {
    // Reported in µs; the physics phase's share is the frame with it less the frame without.
    auto added = [&](int boxes) {
      const std::string n = "/" + std::to_string(boxes);
      return figures.Time("BM_FrameWithPhysics" + n) - figures.Time("BM_FrameWithoutPhysics" + n);
    };
    if (figures.HasAll({"BM_FrameWithPhysics/200", "BM_FrameWithoutPhysics/200"}))
      std::printf(
          "\n200 UI boxes: frame %.4f ms with physics, %.4f ms without (ratio %.2f); physics adds %.4f ms "
          "(goal <= 0.2 ms)\n",
          figures.Time("BM_FrameWithPhysics/200") / 1e3, figures.Time("BM_FrameWithoutPhysics/200") / 1e3,
          figures.Time("BM_FrameWithPhysics/200") / figures.Time("BM_FrameWithoutPhysics/200"), added(200) / 1e3);
    if (figures.HasAll({"BM_FrameWithPhysics/50", "BM_FrameWithoutPhysics/50", "BM_FrameWithPhysics/800",
                        "BM_FrameWithoutPhysics/800"}))
      std::printf("physics per box: %.1f ns at 50 boxes, %.1f ns at 800 (ratio %.2f; goal within 2)\n",
                  added(50) * 1e3 / 50, added(800) * 1e3 / 800, (added(800) / 800) / (added(50) / 50));
  });
}
