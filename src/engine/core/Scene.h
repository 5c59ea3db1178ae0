#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Engine;
class FrameScheduler;
class GameClock;
class Services;

// The one running scene: its root objects and the lifecycle bookkeeping of the frame. Lists are never
// changed while they are walked: components that become ready during a start phase start in the next one,
// and destroyed objects are only flagged until the end of the frame, when they are swept by handle.
class Scene {
 public:
  // The scene's components take timed callbacks from `scheduler`, read the frame's times from `clock` and
  // reach the systems through `services`; all of them outlive the scene.
  Scene(Engine& engine, FrameScheduler& scheduler, const GameClock& clock, Services& services)
      : _engine(engine), _scheduler(scheduler), _clock(clock), _services(services) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Puts `objects` under `parent` (null: as roots). `beforeAwake` runs once all of them are attached and
  // before any of their components is awoken; the container injects there.
  void Adopt(const std::vector<std::shared_ptr<GameObject>>& objects, GameObject* parent,
             const std::function<void()>& beforeAwake = {});
  void Adopt(const std::shared_ptr<GameObject>& object, GameObject* parent,
             const std::function<void()>& beforeAwake = {}) {
    Adopt(std::vector{object}, parent, beforeAwake);
  }
  // Ends the life of every object in the scene as Destroy does, at once: destroy callbacks, then the object
  // test fails for all.
  void Unload();

  // The engine the scene runs in.
  Engine& engine() const { return _engine; }
  FrameScheduler& scheduler() const { return _scheduler; }
  const GameClock& clock() const { return _clock; }
  Services& services() const { return _services; }
  const std::vector<std::shared_ptr<GameObject>>& roots() const { return _roots; }
  // A slash-separated path whose first name is a root ("Canvas/PageOpener").
  GameObject* Find(std::string_view path) const;

  // Moves on with every change to which objects and components the scene holds, their order, activity and
  // enabled state: what is worked out from the hierarchy (the UI's draw and touch order, the colliders taking
  // part) is kept until this moves.
  std::uint64_t structureVersion() const { return _structureVersion; }
  void NoteStructureChanged() { ++_structureVersion; }
  // Moves on whenever an object takes a new place in the hierarchy (adopted, or moved under another parent),
  // so an order worked out from the hierarchy is kept until this moves. Objects leaving change no order.
  std::uint64_t hierarchyOrderVersion() const { return _hierarchyOrderVersion; }
  void NoteHierarchyOrderChanged() { ++_hierarchyOrderVersion; }

  template <class T>
  std::vector<std::shared_ptr<T>> FindObjectsOfType(bool includeInactive) const {
    std::vector<std::shared_ptr<T>> found;
    for (const auto& root : _roots) root->GetComponentsInChildren(found, includeInactive);
    return found;
  }

  void Destroy(GameObject& object);
  void Destroy(Component& component);

  // Frame phases owned by the scene.
  void RunStarts();
  void RunUpdates();
  void SweepDestroyed();
  void NotifyApplicationPause(bool paused);

 private:
  friend class Component;
  friend class GameObject;

  void OnEnteredActiveState(GameObject& subtree);
  void AwakeComponent(Component& component);
  void QueueStart(Component& component);
  void AddRoot(GameObject& object) { object.AppendTo(_roots); }
  void RemoveRoot(GameObject& object);
  // Takes the swept objects out of the roots and their parents' children and out of the scene.
  void DetachSwept(const std::vector<std::shared_ptr<GameObject>>& objects);
  // Destroy callbacks for the whole hierarchy first, then the object test fails for all of it.
  void EndHierarchy(GameObject& object);
  static void RunOnDestroy(Component& component);

  Engine& _engine;
  FrameScheduler& _scheduler;
  const GameClock& _clock;
  Services& _services;
  std::vector<std::shared_ptr<GameObject>> _roots;
  std::vector<Component*> _updateList;  // raw: every entry is swept from here before its object can die
  std::vector<std::weak_ptr<Component>> _pendingStarts;
  std::vector<std::weak_ptr<GameObject>> _pendingObjectDestroys;
  std::vector<std::weak_ptr<Component>> _pendingComponentDestroys;
  std::uint64_t _structureVersion = 0;
  std::uint64_t _hierarchyOrderVersion = 0;
};

// Destroys a scene object or component at the end of the frame (see Component for the lifecycle).
void Destroy(GameObject& object);
void Destroy(Component& component);
template <class T>
void Destroy(const std::shared_ptr<T>& object) {
  if (object) Destroy(*object);
}

}  // namespace engine
