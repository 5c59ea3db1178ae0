/*
 * Ties the clock, scheduler, scene, input and tweens into one running engine and drives them frame
 * by frame. The constructor claims a process-wide slot that Current reads, and the destructor
 * frees it. LoadScene hands over built objects and wires their dependencies, after which each
 * Frame call moves everything on by one step in a fixed order.
 */
#include "engine/runtime/Engine.h"

#include <atomic>
#include <stdexcept>

#include "engine/runtime/DataFolderNames.h"

namespace engine {

namespace {
std::atomic<Engine*> g_current{nullptr};
}

Engine::Engine(ApplicationPaths paths, std::uint64_t seed)
    : _paths(std::move(paths)),
      _preferences(_paths.persistentDataPath / data_folder::kPreferences),
      _random(seed),
      _scene(*this, _scheduler, _clock, _services),
      _container(std::make_shared<DiContainer>(_scene)) {
  Engine* none = nullptr;
  // The exchange succeeds only while the slot is null. Throwing from the constructor skips the
  // destructor, so a refused second engine does not clear the first one's entry.
  if (!g_current.compare_exchange_strong(none, this)) throw std::logic_error("Only one engine may run at a time");
  _container->Bind<Input>().FromInstance(&_input).AsSingle();
  _container->Bind<Screen>().FromInstance(&_screen).AsSingle();
  // Borrowed, for the components that read them through their scene.
  _services.Add<Input>(std::shared_ptr<Input>(std::shared_ptr<void>(), &_input));
  _services.Add<Screen>(std::shared_ptr<Screen>(std::shared_ptr<void>(), &_screen));
}

Engine::~Engine() {
  Shutdown();
  _services.ReleaseAll();
  // Cleared last, so Current still works for code that runs during the shutdown and the release of
  // services.
  g_current.store(nullptr);
}

void Engine::Shutdown() {
  // The scene ends first, so routines unwinding in the scheduler's shutdown find their objects destroyed
  // but the engine itself still there (and its scheduler, should they wait once more).
  _scene.Unload();
  _scheduler.Shutdown();
}

Engine& Engine::Current() {
  Engine* current = g_current.load();
  if (current == nullptr) throw std::logic_error("No engine is running");
  return *current;
}

void Engine::LoadScene(const std::vector<std::shared_ptr<GameObject>>& roots) {
  _scene.Adopt(roots, nullptr, [&] {
    // All installers run before the first injection, since an object may need a binding from any
    // of them.
    for (auto& installer : _scene.FindObjectsOfType<SceneInstaller>(true)) installer->InstallBindings(*_container);
    for (const auto& root : roots) _container->InjectGameObject(*root);
  });
}

PhaseHook Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
  return _hooks.Add(phase, std::move(hook));
}

void Engine::Frame(Seconds elapsed) {
  // The clock moves first, so the scheduler, updates and tweens of this frame work with the new
  // time.
  _clock.Advance(elapsed);
  _scheduler.BeginFrame(_clock.time(), _clock.unscaledTime());
  _hooks.Run(FramePhase::SampleInput);
  _input.Sample();
  _hooks.Run(FramePhase::DispatchPointer);
  _scene.RunStarts();
  _scene.RunUpdates();
  _scheduler.RunContinuations();
  _scheduler.RunTimed();
  _tweens.Advance(_clock.deltaTime());
  _hooks.Run(FramePhase::Physics);
  // Destroyed objects are swept after everything above that may destroy them and before the render
  // hooks run.
  _scene.SweepDestroyed();
  _hooks.Run(FramePhase::Render);
}

void Engine::SetApplicationPaused(bool paused) {
  if (paused == _paused) return;
  _paused = paused;
  _scene.NotifyApplicationPause(paused);
}

}  // namespace engine
