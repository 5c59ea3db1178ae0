#include "engine/app/Engine.h"

#include <stdexcept>

namespace engine {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine(ApplicationPaths paths, std::uint64_t seed)
    : _paths(std::move(paths)),
      _preferences(_paths.persistentDataPath / "preferences.json"),
      _random(seed),
      _schedulerScope(_scheduler),
      _container(std::make_shared<DiContainer>(_scene)) {
  if (g_current != nullptr) throw std::logic_error("Only one engine may run at a time");
  g_current = this;
}

Engine::~Engine() {
  Shutdown();
  g_current = nullptr;
}

void Engine::Shutdown() {
  // The scene ends first, so routines unwinding in the scheduler's shutdown find their objects destroyed
  // but the engine itself still there.
  _scene.Unload();
  _scheduler.Shutdown();
}

Engine& Engine::Current() {
  if (g_current == nullptr) throw std::logic_error("No engine is running");
  return *g_current;
}

void Engine::LoadScene(const std::vector<std::shared_ptr<GameObject>>& roots) {
  _scene.Adopt(roots, nullptr, [&] {
    for (auto& installer : _scene.FindObjectsOfType<SceneInstaller>(true)) installer->InstallBindings(*_container);
    for (const auto& root : roots) _container->InjectGameObject(*root);
  });
}

PhaseHook Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
  return _hooks.Add(phase, std::move(hook));
}

void Engine::Frame(Seconds elapsed) {
  _clock.Advance(elapsed);
  _scheduler.BeginFrame(_clock.time(), _clock.unscaledTime());
  _hooks.Run(FramePhase::SampleInput);
  _hooks.Run(FramePhase::DispatchPointer);
  _scene.RunStarts();
  _scene.RunUpdates();
  _scheduler.RunContinuations();
  _scheduler.RunTimed();
  _tweens.Advance(_clock.deltaTime());
  _hooks.Run(FramePhase::Physics);
  _scene.SweepDestroyed();
  _hooks.Run(FramePhase::Render);
}

void Engine::SetApplicationPaused(bool paused) {
  if (paused == _paused) return;
  _paused = paused;
  _scene.NotifyApplicationPause(paused);
}

}  // namespace engine
