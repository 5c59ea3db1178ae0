#pragma once

#include <functional>
#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/core/Object.h"
#include "engine/time/TimeTypes.h"

namespace engine {

class DiContainer;
class Engine;
class GameClock;
class GameObject;
class Scene;
class Services;
class Transform;

// A behaviour attached to a scene object.
//
// Lifecycle, in the order the engine promises it:
//   1. InjectDependencies — only when the object is created through the container; before anything else.
//   2. Awake              — at once when the component's object is active in the scene, otherwise when it is
//                           first activated; a component added at run time is awoken inside AddComponent.
//   3. Start              — in the frame's start phase, before the first Update; in the frame after creation at
//                           the latest. Components created during the start phase start in the next frame.
//   4. Update             — once per frame while enabled and active; components destroyed this frame are skipped.
//   5. OnDestroy          — at the end of the frame in which Destroy was called, for awoken components only;
//                           afterwards the object test fails and no callback runs again. A component destroyed
//                           before it awoke never awakes.
//   6. Cancellation       — destroyCancellationToken is cancelled as the object test turns false, after the
//                           OnDestroy of everything that ends with it; the waits of its routines then resume with
//                           OperationCanceledError in the next continuations phase, never inside the sweep.
// An exception thrown by any callback is logged at exception level and the frame goes on.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);
  Component& operator=(const Component&) = delete;

  // The object this component is attached to; throws MissingReferenceError once that object is gone.
  GameObject& gameObject() const;
  Transform& transform() const;
  std::shared_ptr<GameObject> gameObjectPtr() const;
  // The engine running this component's scene; throws std::logic_error while the component is in none.
  Engine& engine() const;
  // The scene's services (the systems, the screen, input), and its clock, under the same condition.
  Services& services() const;
  const GameClock& clock() const;

  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);

  // Runs `action` once after `delay` of scaled game time, unless this component is destroyed first.
  void Invoke(std::function<void()> action, Seconds delay);

  // Cancelled when this component is destroyed (see the lifecycle above). The waits its own routines start take
  // it unless they are given a token of their own. Main thread only.
  CancellationToken destroyCancellationToken() const;

  virtual void InjectDependencies(DiContainer&) {}
  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDestroy() {}
  // The application went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool /*paused*/) {}

 private:
  friend class GameObject;
  friend class Scene;

  Scene& RequireScene() const;

  friend void Destroy(Component& component);
  friend void Destroy(GameObject& object);

  // Destroy was called: it ends at the end of the frame. Does nothing once that has been called.
  void MarkDestroyPending();
  // The object test fails from here on, and the waits of this component's routines are cancelled.
  void End();

  GameObject* _owner = nullptr;  // cleared by the owner's destructor
  bool _enabled = true;
  bool _wantsUpdate = false;
  bool _startQueued = false;
  // Made on first use: most components never start a routine, and a pointer keeps the update loop's components
  // small.
  mutable std::unique_ptr<CancellationSource> _destroyCancellation;
};

// Whether T declares its own per-frame callback, so objects without one never enter the frame's update list.
template <class T>
constexpr bool DeclaresUpdate() {
  return !std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>;
}

}  // namespace engine
