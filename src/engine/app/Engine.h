#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/app/ApplicationPaths.h"
#include "engine/app/PhaseHooks.h"
#include "engine/app/Preferences.h"
#include "engine/async/FrameScheduler.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/di/DiContainer.h"
#include "engine/time/GameClock.h"
#include "engine/tween/Tween.h"

namespace engine {

// One running engine: the scene with its container, the clocks, the scheduler of tasks and timed
// callbacks, tweens, random numbers and the application's paths and preferences. Exactly one exists at a
// time; components reach it through Engine::Current().
//
// A frame runs in this order:
//   sample input → dispatch pointer events → start callbacks → per-frame callbacks → task continuations
//   and actions handed over from other threads → timed callbacks and routine waits → tweens → physics →
//   sweep of destroyed objects → render.
class Engine {
 public:
  Engine(ApplicationPaths paths, std::uint64_t seed);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();

  // Takes the root objects of a scene: attaches them, runs every scene installer, injects every component
  // (inactive ones too) and then awakes the active ones.
  void LoadScene(const std::vector<std::shared_ptr<GameObject>>& roots);

  // Runs one frame after `elapsed` of real (or virtual) time.
  void Frame(Seconds elapsed);
  // The hook runs in every frame's `phase` until the returned handle is destroyed.
  PhaseHook AddPhaseHook(FramePhase phase, std::function<void()> hook);

  // Ends the scene (destroy callbacks, the object test fails for all) and then unwinds every routine still
  // waiting; the destructor does the same. Call it earlier when a service the scene talks to must outlive
  // the scene but not the engine.
  void Shutdown();

  // The application went to the background or came back.
  void SetApplicationPaused(bool paused);

  Scene& scene() { return _scene; }
  DiContainer& container() { return *_container; }
  GameClock& clock() { return _clock; }
  FrameScheduler& scheduler() { return _scheduler; }
  TweenRunner& tweens() { return _tweens; }
  Random& random() { return _random; }
  const ApplicationPaths& paths() const { return _paths; }
  Preferences& preferences() { return _preferences; }

 private:
  ApplicationPaths _paths;
  Preferences _preferences;
  Random _random;
  GameClock _clock;
  FrameScheduler _scheduler;
  FrameScheduler::Scope _schedulerScope;
  TweenRunner _tweens;
  Scene _scene;
  std::shared_ptr<DiContainer> _container;
  PhaseHooks _hooks;
  bool _paused = false;
};

}  // namespace engine
