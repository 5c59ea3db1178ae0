/*
 * Runs the engine's lifetime and its frames. The constructor claims the single global slot that
 * Current() reads, and the destructor ends the scene, drops the services and then frees the slot.
 * Services sit in a mutex-guarded list with one slot per type. Frame() moves the clock on first,
 * then passes control through hooks, scene, scheduler and tweens in a fixed order.
 */
#include "engine/app/Engine.h"

#include <atomic>
#include <stdexcept>

#include "engine/app/DataFolderNames.h"

namespace engine {

namespace {
// Null while no engine runs; atomic so that the constructor's check and claim are one step.
std::atomic<Engine*> g_current{nullptr};
}

Engine::Engine(ApplicationPaths paths, std::uint64_t seed)
    : _paths(std::move(paths)),
      _preferences(_paths.persistentDataPath / data_folder::kPreferences),
      _random(seed),
      _scene(*this),
      _container(std::make_shared<DiContainer>(_scene)) {
  Engine* none = nullptr;
  // The exchange succeeds only from null. A throw here leaves the earlier engine registered, since
  // the destructor does not run for an object whose constructor threw.
  if (!g_current.compare_exchange_strong(none, this)) throw std::logic_error("Only one engine may run at a time");
  _container->Bind<Input>().FromInstance(&_input).AsSingle();
  _container->Bind<Screen>().FromInstance(&_screen).AsSingle();
}

Engine::~Engine() {
  Shutdown();
  // Services go after the scene and its routines, which may still use them while they end, and
  // before the global slot is cleared, so Current() still works in a service's destructor.
  ReleaseServices();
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

void Engine::AddServiceSlot(std::type_index type, std::string name, std::shared_ptr<void> service) {
  const std::lock_guard lock(_servicesMutex);
  for (const auto& slot : _services)
    if (slot.type == type) throw std::logic_error("The engine has a " + name + " service already");
  _services.push_back({type, std::move(name), std::move(service)});
}

// The pointer stays owned by the slot and is null when no slot has the type.
void* Engine::FindServiceSlot(std::type_index type) const {
  const std::lock_guard lock(_servicesMutex);
  for (const auto& slot : _services)
    if (slot.type == type) return slot.service.get();
  return nullptr;
}

void Engine::ThrowMissingService(const std::string& name) const {
  std::string present;
  {
    const std::lock_guard lock(_servicesMutex);
    for (const auto& slot : _services) present += (present.empty() ? "" : ", ") + slot.name;
  }
  throw std::logic_error("The engine has no " + name + " service (it has: " + (present.empty() ? "none" : present) +
                         ")");
}

void Engine::ReleaseServices() {
  // One at a time and outside the lock: a service may still look up those added before it while it goes
  // (an SDK's thread reporting to analytics until it is joined).
  for (;;) {
    // Declared outside the lock's block, so the reference drops after the mutex is released. The
    // slot is popped first, so a service being destroyed no longer finds itself.
    std::shared_ptr<void> last;
    {
      const std::lock_guard lock(_servicesMutex);
      if (_services.empty()) return;
      last = std::move(_services.back().service);
      _services.pop_back();
    }
  }
}

void Engine::LoadScene(const std::vector<std::shared_ptr<GameObject>>& roots) {
  _scene.Adopt(roots, nullptr, [&] {
    // All installers run before the first injection, so a root can receive what another root's
    // installer binds.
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
  _input.Sample();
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
  // A repeated state is dropped, so the scene hears of changes only.
  if (paused == _paused) return;
  _paused = paused;
  _scene.NotifyApplicationPause(paused);
}

}  // namespace engine
