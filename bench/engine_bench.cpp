// Frame cost of per-frame callbacks, the cost of creating and destroying a page through the container and
// of unloading a scene of many roots, and a frame's cost over many inert objects against one over few, each
// printed beside a reference measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Template.h"
#include "engine/diagnostics/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/FigureReporter.h"

namespace {

constexpr int kComponents = 1000;
// Counts the page's root, so the loops that start at 1 add 199 children.
constexpr int kPageObjects = 200;

class Counter : public engine::Component {
 public:
  void Update() override { benchmark::DoNotOptimize(++ticks); }
  long ticks = 0;
};

// What a page's components typically hold: a reference to another object of the same page.
class Linked : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
};

engine::ApplicationPaths BenchPaths() {
  engine::ApplicationPaths paths;
  paths.identifier = "bench.addon.catalog";
  // Under the temporary directory, apart from the application's own data.
  paths.persistentDataPath = std::filesystem::temp_directory_path() / "addon-catalog-bench";
  return paths;
}

// The floor: the same number of virtual calls through a plain array, without any engine bookkeeping.
struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void Update() = 0;
};
// Does the same work as Counter, so the gap between the two benchmarks is the engine's bookkeeping
// and not the callback's body.
struct PlainCounter : PlainBase {
  void Update() override { benchmark::DoNotOptimize(++ticks); }
  long ticks = 0;
};

void BM_VirtualCallFloor(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainBase>> objects;
  for (int i = 0; i < kComponents; ++i) objects.push_back(std::make_unique<PlainCounter>());
  for (auto _ : state)
    for (auto& object : objects) object->Update();
  // The rate is updates per second and kInvert turns it into seconds per update: 5 µs for a pass
  // over 1000 objects gives 5e-9.
  state.counters["ns_per_component"] = benchmark::Counter(double(state.iterations()) * kComponents,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// main finds the results by these function names and multiplies their times by 1e3 to get
// nanoseconds, so a renamed benchmark or another unit here must be matched there.
BENCHMARK(BM_VirtualCallFloor)->Unit(benchmark::kMicrosecond);

void BM_UpdatePhase(benchmark::State& state) {
  engine::Engine engine(BenchPaths(), 1);
  for (int i = 0; i < kComponents; ++i) {
    auto object = engine::GameObject::Create("Counter " + std::to_string(i));
    object->AddComponent<Counter>();
    engine.scene().Adopt(object, nullptr);
  }
  // Run once before the loop, so the timed part holds nothing but RunUpdates.
  engine.scene().RunStarts();
  for (auto _ : state) engine.scene().RunUpdates();
  state.counters["ns_per_component"] = benchmark::Counter(double(state.iterations()) * kComponents,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdatePhase)->Unit(benchmark::kMicrosecond);

// Builds a flat page: every child hangs directly from the root and carries one Linked that points
// back to it, which gives 199 references inside the page for a copy to deal with.
std::shared_ptr<engine::Template> MakePageTemplate(const engine::TypeRegistry& registry) {
  auto root = engine::GameObject::Create<engine::RectTransform>("Page");
  for (int i = 1; i < kPageObjects; ++i) {
    auto child = engine::GameObject::Create<engine::RectTransform>("Element " + std::to_string(i));
    child->AddComponent<Linked>()->target = std::static_pointer_cast<engine::GameObject>(root->shared_from_this());
    child->SetParent(root.get());
  }
  return std::make_shared<engine::Template>("bench/page", root, registry);
}

// Built on the first call and kept until the program ends, so it outlives the engines and
// templates of both benchmarks that use it. Linked is registered here along with its target field,
// beside the engine's own types.
engine::TypeRegistry& BenchRegistry() {
  static engine::TypeRegistry registry = [] {
    engine::TypeRegistry r;
    engine::RegisterEngineTypes(r);
    r.RegisterComponent<Linked>("Linked").Field("target", &Linked::target);
    return r;
  }();
  return registry;
}

void BM_CreatePageThroughContainer(benchmark::State& state) {
  engine::Engine engine(BenchPaths(), 1);
  auto prefab = MakePageTemplate(BenchRegistry());
  // Only InstantiatePrefab is timed. Each page is destroyed with the clock paused, so pages do not
  // pile up in the scene from one iteration to the next.
  for (auto _ : state) {
    auto page = engine.container().InstantiatePrefab(*prefab, nullptr);
    state.PauseTiming();
    engine::Destroy(*page);
    // The local reference goes before the sweep, so it cannot be what keeps the page alive.
    page.reset();
    engine.scene().SweepDestroyed();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CreatePageThroughContainer)->Unit(benchmark::kMicrosecond);

// The mirror of the benchmark above: creation is paused, while the destroy call, the dropped
// reference and the sweep are timed together, since the cost may fall in any of them.
void BM_DestroyPage(benchmark::State& state) {
  engine::Engine engine(BenchPaths(), 1);
  auto prefab = MakePageTemplate(BenchRegistry());
  for (auto _ : state) {
    state.PauseTiming();
    auto page = engine.container().InstantiatePrefab(*prefab, nullptr);
    state.ResumeTiming();
    engine::Destroy(*page);
    page.reset();
    engine.scene().SweepDestroyed();
  }
}
BENCHMARK(BM_DestroyPage)->Unit(benchmark::kMicrosecond);

// The reference for both: the same 200 objects and components made and dropped by hand, no container.
void BM_CreatePageByHand(benchmark::State& state) {
  // Nothing is paused here, so the time covers both building the page and letting go of root at
  // the end of each iteration.
  for (auto _ : state) {
    auto root = engine::GameObject::Create<engine::RectTransform>("Page");
    for (int i = 1; i < kPageObjects; ++i) {
      auto child = engine::GameObject::Create<engine::RectTransform>("Element");
      child->AddComponent<Linked>()->target = root;
      child->SetParent(root.get());
    }
    benchmark::DoNotOptimize(root);
  }
}
BENCHMARK(BM_CreatePageByHand)->Unit(benchmark::kMicrosecond);

// Unloading a scene of as many roots as the argument, each with a started component: the cost of ending a
// run. Printed as the ratio of 100,000 roots to 100 times 1,000, which is 1 when unloading is linear.
void BM_UnloadRoots(benchmark::State& state) {
  std::unique_ptr<engine::Engine> engine;
  for (auto _ : state) {
    state.PauseTiming();
    engine.reset();  // one engine at a time
    engine = std::make_unique<engine::Engine>(BenchPaths(), 1);
    std::vector<std::shared_ptr<engine::GameObject>> roots;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
      roots.push_back(engine::GameObject::Create("Root " + std::to_string(i)));
      roots.back()->AddComponent<Counter>();
    }
    engine->LoadScene(roots);
    engine->scene().RunStarts();
    roots.clear();
    state.ResumeTiming();
    engine->scene().Unload();
  }
}
BENCHMARK(BM_UnloadRoots)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A frame of the systems a page runs (layout, physics, sound) over a scene of as many inert objects as the
// argument (no components but their transforms, under 100 parents) beside the few that the systems track: a
// canvas with a layout group, two pairs of colliders, a listener. Every frame one inert object is shown or
// hidden, as a list's rows are, so whatever is kept per version of the scene's structure is found again.
// Printed as the ratio of 10,000 objects to 100, which is 1 when no frame walks the whole scene.
void BM_FrameOverInertObjects(benchmark::State& state) {
  engine::Engine engine(BenchPaths(), 1);
  engine.AddService(std::make_unique<engine::UiSystem>(engine.scene(), engine.phaseHooks()));
  engine.AddService(std::make_unique<engine::PhysicsSystem>(engine.scene(), engine.phaseHooks()));
  engine.AddService(std::make_unique<engine::AudioSystem>(engine.scene(), engine.phaseHooks(), nullptr));

  auto canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
  canvas->AddComponent<engine::Canvas>();
  auto strip = engine::GameObject::Create<engine::RectTransform>("Strip");
  strip->AddComponent<engine::HorizontalLayoutGroup>();
  strip->SetParent(canvas.get());
  for (int i = 0; i < 2; ++i) {
    auto trigger = engine::GameObject::Create("Trigger " + std::to_string(i));
    trigger->AddComponent<engine::BoxCollider2D>();
    trigger->SetParent(canvas.get());
    auto box = engine::GameObject::Create("Box " + std::to_string(i));
    box->AddComponent<engine::BoxCollider>();
    if (i == 0) box->AddComponent<engine::Rigidbody>();
    box->SetParent(canvas.get());
  }
  auto camera = engine::GameObject::Create("Main Camera");
  camera->AddComponent<engine::AudioListener>();

  std::vector<std::shared_ptr<engine::GameObject>> roots{canvas, camera};
  std::vector<engine::GameObject*> inert;
  constexpr int kParents = 100;
  for (int p = 0; p < kParents; ++p) {
    auto parent = engine::GameObject::Create("Parent " + std::to_string(p));
    for (std::int64_t i = p; i < state.range(0); i += kParents) {
      auto object = engine::GameObject::Create("Inert " + std::to_string(i));
      object->SetParent(parent.get());
      inert.push_back(object.get());
    }
    roots.push_back(std::move(parent));
  }
  engine.LoadScene(roots);
  engine.Frame(engine::Seconds(1.0 / 60));
  std::size_t next = 0;
  for (auto _ : state) {
    engine::GameObject& toggled = *inert[next++ % inert.size()];
    toggled.SetActive(!toggled.activeSelf());
    engine.Frame(engine::Seconds(1.0 / 60));
  }
}
BENCHMARK(BM_FrameOverInertObjects)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarks(argc, argv, [](const FigureReporter& figures) {
    auto ns = [&](const char* name) { return figures.Time(name) * 1e3; };  // reported in µs
    // A figure is printed only when its benchmarks ran (--benchmark_filter may leave some out).
    if (figures.HasAll({"BM_UpdatePhase", "BM_VirtualCallFloor"}))
      std::printf("\nper-frame callback: %.2f ns per component (floor %.2f ns, ratio %.2f; target < 20 ns)\n",
                  ns("BM_UpdatePhase") / kComponents, ns("BM_VirtualCallFloor") / kComponents,
                  ns("BM_UpdatePhase") / ns("BM_VirtualCallFloor"));
    if (figures.HasAll({"BM_CreatePageThroughContainer", "BM_DestroyPage", "BM_CreatePageByHand"}))
      std::printf(
          "200-object page through the container: create %.3f ms, destroy %.3f ms (by hand %.3f ms; ratios %.2f and "
          "%.2f; target < 0.5 ms each)\n",
          ns("BM_CreatePageThroughContainer") / 1e6, ns("BM_DestroyPage") / 1e6, ns("BM_CreatePageByHand") / 1e6,
          ns("BM_CreatePageThroughContainer") / ns("BM_CreatePageByHand"),
          ns("BM_DestroyPage") / ns("BM_CreatePageByHand"));
    if (figures.HasAll({"BM_UnloadRoots/1000", "BM_UnloadRoots/100000"}))
      std::printf("unloading 100,000 roots: %.2f ms (1,000 roots: %.3f ms; ratio to 100 times that %.2f; target 1)\n",
                  figures.Time("BM_UnloadRoots/100000"), figures.Time("BM_UnloadRoots/1000"),
                  figures.Time("BM_UnloadRoots/100000") / (100 * figures.Time("BM_UnloadRoots/1000")));
    if (figures.HasAll({"BM_FrameOverInertObjects/100", "BM_FrameOverInertObjects/10000"}))
      std::printf("a frame over 10,000 inert objects: %.2f us (over 100: %.2f us; ratio %.2f; target <= 1.2)\n",
                  figures.Time("BM_FrameOverInertObjects/10000"), figures.Time("BM_FrameOverInertObjects/100"),
                  figures.Time("BM_FrameOverInertObjects/10000") / figures.Time("BM_FrameOverInertObjects/100"));
  });
}
