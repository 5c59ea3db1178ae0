#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/async/FrameScheduler.h"
#include "engine/core/PhaseHooks.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/di/DiContainer.h"
#include "engine/input/Input.h"
#include "engine/runtime/ApplicationPaths.h"
#include "engine/runtime/OffThreadWork.h"
#include "engine/runtime/Preferences.h"
#include "engine/time/GameClock.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Screen.h"

namespace engine {

// One running engine: the scene with its container, the clocks, the scheduler of tasks and timed
// callbacks, input and the screen (both bound in the container and among the services), tweens, random
// numbers, the application's paths and preferences, and the plug-in services (analytics, the SDKs, the UI and
// drawing, ...). Exactly one exists at a time. Components reach it through their scene; code with no scene at
// hand (free routines, SDK callbacks) through Engine::Current(). The engine's own code below this layer is
// handed what it needs instead: the scene holds its scheduler, clock and services, and systems take theirs.
//
// A frame runs in this order:
//   the input phase's hooks (devices and scripts queue what happened) → input sampled → dispatch pointer
//   events → start callbacks → per-frame callbacks → task continuations and actions handed over from other
//   threads → timed callbacks and routine waits → tweens → physics → sweep of destroyed objects → render.
class Engine {
 public:
  Engine(ApplicationPaths paths, std::uint64_t seed);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine; throws std::logic_error when there is none. Callable from any thread.
  static Engine& Current();

  // Takes the root objects of a scene: attaches them, runs every scene installer, injects every component
  // (inactive ones too) and then awakes the active ones.
  void LoadScene(const std::vector<std::shared_ptr<GameObject>>& roots);

  // Runs one frame after `elapsed` of real (or virtual) time.
  void Frame(Seconds elapsed);
  // The hook runs in every frame's `phase` until the returned handle is destroyed.
  PhaseHook AddPhaseHook(FramePhase phase, std::function<void()> hook);

  // Takes a service of its own type for the engine's lifetime and binds it in the container, so components
  // may also take it by injection. Services go in reverse order of adding, once the scene has ended: the
  // scene talks to them until its very end. Main thread.
  template <class T>
  T& AddService(std::unique_ptr<T> service) {
    return AddSharedService(std::shared_ptr<T>(std::move(service)));
  }
  // The same for a service its maker hands out shared (a package's loader): the engine lets go of its share
  // at the same point.
  template <class T>
  T& AddSharedService(std::shared_ptr<T> service) {
    T& added = *service;
    _services.Add<T>(std::move(service));
    _container->Bind<T>().FromInstance(&added).AsSingle();
    return added;
  }
  // The service of type T; throws std::logic_error naming the services there are. Callable from any thread.
  template <class T>
  T& Service() const {
    return _services.Get<T>();
  }
  // The service of type T, or null.
  template <class T>
  T* FindService() const {
    return _services.Find<T>();
  }

  // The application went to the background or came back.
  void SetApplicationPaused(bool paused);

  Scene& scene() { return _scene; }
  PhaseHooks& phaseHooks() { return _hooks; }
  DiContainer& container() { return *_container; }
  GameClock& clock() { return _clock; }
  FrameScheduler& scheduler() { return _scheduler; }
  Input& input() { return _input; }
  Screen& screen() { return _screen; }
  TweenRunner& tweens() { return _tweens; }
  Random& random() { return _random; }
  const ApplicationPaths& paths() const { return _paths; }
  Preferences& preferences() { return _preferences; }
  OffThreadWork& offThreadWork() { return _offThreadWork; }

 private:
  // Ends the scene (destroy callbacks, the object test fails for all) and then unwinds every routine still
  // waiting, before the services go.
  void Shutdown();

  // First in, last out: the scene and every system reach it until the end.
  Services _services;
  ApplicationPaths _paths;
  Preferences _preferences;
  Random _random;
  GameClock _clock;
  FrameScheduler _scheduler;
  Input _input;
  Screen _screen;
  TweenRunner _tweens;
  OffThreadWork _offThreadWork;
  Scene _scene;
  std::shared_ptr<DiContainer> _container;
  PhaseHooks _hooks;
  bool _paused = false;
};

}  // namespace engine
