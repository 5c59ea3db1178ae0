/*
 * Takes scene objects from attachment to removal. Adopt links objects in and awakes their active
 * components, which queues them for RunStarts; there the ones that want updates join the raw
 * pointer list that RunUpdates walks. Destroy only marks and queues, and SweepDestroyed later runs
 * the destroy callbacks, cleans the update list and then lets go of the owning pointers, in that
 * order. Component callbacks go through RunGuarded, so one that throws is logged and the phase
 * carries on. Callbacks may change the hierarchy, which is why the code walks snapshots and
 * rechecks stages.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/CallbackDescription.h"
#include "engine/diagnostics/CallbackGuard.h"
#include "engine/diagnostics/Log.h"

namespace engine {

namespace {
// OnDestroy may destroy further objects; they are swept in the same frame, within reason.
constexpr int kMaxSweepRounds = 16;

// True from the first mark onward, so a second Destroy of the same component queues nothing.
bool IsEnding(LifeStage stage) {
  return stage == LifeStage::DestroyPending || stage == LifeStage::DiscardPending || stage == LifeStage::Destroyed;
}

// The shared pointers keep each node in memory while callbacks rearrange the hierarchy it came
// from.
std::vector<std::shared_ptr<GameObject>> Flatten(GameObject& root) {
  std::vector<std::shared_ptr<GameObject>> objects;
  root.ForEachInHierarchy(
      [&](GameObject& object) { objects.push_back(std::static_pointer_cast<GameObject>(object.shared_from_this())); });
  return objects;
}
}  // namespace

Scene::~Scene() { Unload(); }

void Scene::Unload() {
  // Every root ends the way Destroy ends it, in the one sweep.
  for (const auto& root : std::vector(_roots)) Destroy(*root);
  // Also ends whatever was queued for destruction before this call.
  SweepDestroyed();
}

// Works in three passes: attach all, run the hook, then awake. By the first Awake, every object of
// the batch is in its place and the hook has finished.
void Scene::Adopt(const std::vector<std::shared_ptr<GameObject>>& objects, GameObject* parent,
                  const std::function<void()>& beforeAwake) {
  NoteStructureChanged();
  NoteHierarchyOrderChanged();
  for (const auto& object : objects) {
    object->DetachFromParent();
    object->_parent = parent;
    object->AppendTo(parent != nullptr ? parent->_children : _roots);
    // Every node gets the scene pointer, not just the top one: the free Destroy functions read it
    // to choose between queueing and ending at once.
    object->ForEachInHierarchy([this](GameObject& node) { node._scene = this; });
    object->RefreshActiveInHierarchy();
  }
  // If this throws, the exception reaches the caller with the objects attached but none of their
  // components awoken by this call.
  if (beforeAwake) beforeAwake();
  for (const auto& object : objects)
    if (object->_activeInHierarchy) OnEnteredActiveState(*object);
}

void Scene::RemoveRoot(GameObject& object) { object.LeaveSiblings(_roots); }

// For "Canvas/PageOpener" the slash is at 6, so "Canvas" is matched against the roots and
// "PageOpener" is looked up below the match. Without a slash the whole path is the root name. The
// first living root of that name decides: later roots with the same name are not tried.
GameObject* Scene::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& root : _roots)
    if (root->name() == rootName && root->IsAlive())
      return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
  return nullptr;
}

void Scene::OnEnteredActiveState(GameObject& subtree) {
  // Snapshot first: Awake may add, move or destroy objects of this very hierarchy.
  std::vector<std::shared_ptr<Component>> components;
  subtree.ForEachInHierarchy([&](GameObject& object) {
    if (object._activeInHierarchy)
      components.insert(components.end(), object._components.begin(), object._components.end());
  });
  for (auto& component : components) {
    // Checked again for each component, since an Awake earlier in this loop may have deactivated
    // its object or taken it away from its owner.
    if (component->_owner == nullptr || !component->_owner->_activeInHierarchy) continue;
    // A component still in Created awakes now. One that awoke earlier but was inactive when its
    // start came due is queued again, and one already started needs nothing.
    if (component->stage() == LifeStage::Created)
      AwakeComponent(*component);
    else if (component->stage() == LifeStage::Awoken)
      QueueStart(*component);
  }
}

void Scene::AwakeComponent(Component& component) {
  if (component.stage() != LifeStage::Created) return;
  // Set before the callback, so that activating the object again from inside Awake cannot awake
  // the component twice.
  component.SetStage(LifeStage::Awoken);
  RunGuarded([&] { component.Awake(); }, [&] { return DescribeCallback(component, "Awake"); });
  // Reached even when Awake threw. QueueStart tests the stage itself, so a component that left
  // Awoken during its Awake is not queued.
  QueueStart(component);
}

void Scene::QueueStart(Component& component) {
  // The flag keeps a component that is switched off and on several times before the next start
  // phase from being queued twice.
  if (component._startQueued || component.stage() != LifeStage::Awoken) return;
  component._startQueued = true;
  _pendingStarts.push_back(std::static_pointer_cast<Component>(component.shared_from_this()));
}

void Scene::RunStarts() {
  // The queue is taken whole, so components made ready by a Start below go into a fresh list and
  // wait for the next phase.
  auto due = std::move(_pendingStarts);
  _pendingStarts.clear();
  for (auto& handle : due) {
    auto component = handle.lock();
    // The handles are weak: a component may have died, or begun to end, since it was queued.
    if (!component || component->stage() != LifeStage::Awoken) continue;
    // Cleared before the activity test. A component passed over there could otherwise never be
    // queued again.
    component->_startQueued = false;
    // Inactive or disabled components start when they are next activated or enabled.
    if (!component->_enabled || component->_owner == nullptr || !component->_owner->_activeInHierarchy) continue;
    component->SetStage(LifeStage::Started);
    // Joins before Start runs, so a Start that throws does not keep the component from being
    // updated. Updates follow the order of starting.
    if (component->_wantsUpdate) _updateList.push_back(component.get());
    RunGuarded([&] { component->Start(); }, [&] { return DescribeCallback(*component, "Start"); });
  }
}

void Scene::RunUpdates() {
  // Nothing joins this list during the update phase (components join when they start), so indices hold.
  const std::size_t count = _updateList.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A component destroyed earlier in this phase is still listed here, and stays in memory until
    // the sweep; the stage test passes over it.
    Component* component = _updateList[i];
    if (component->stage() != LifeStage::Started || !component->_enabled || !component->_owner->_activeInHierarchy)
      continue;
    RunGuarded([component] { component->Update(); }, [component] { return DescribeCallback(*component, "Update"); });
  }
}

void Scene::NotifyApplicationPause(bool paused) {
  std::vector<std::shared_ptr<Component>> components;
  for (auto& root : _roots)
    root->ForEachInHierarchy([&](GameObject& object) {
      components.insert(components.end(), object._components.begin(), object._components.end());
    });
  // Only the stage is tested, so a started component is told even while it is disabled or its
  // object inactive.
  for (auto& component : components)
    if (component->stage() == LifeStage::Started)
      RunGuarded([&] { component->OnApplicationPause(paused); },
                 [&] { return DescribeCallback(*component, "OnApplicationPause"); });
}

void Scene::Destroy(GameObject& object) {
  if (object.stage() != LifeStage::Created) return;  // already ending, or ended
  // Marking the whole subtree makes a later Destroy of a child return at the test above; the child
  // ends with this entry.
  object.ForEachInHierarchy([](GameObject& node) {
    node.SetStage(LifeStage::DestroyPending);
    for (auto& component : node._components) component->MarkDestroyPending();
  });
  _pendingObjectDestroys.push_back(std::static_pointer_cast<GameObject>(object.shared_from_this()));
}

void Scene::Destroy(Component& component) {
  if (IsEnding(component.stage())) return;
  if (component._owner != nullptr && &component == &component._owner->transform()) {
    Log::Error("A transform cannot be destroyed on its own; destroy its scene object instead");
    return;
  }
  component.MarkDestroyPending();
  _pendingComponentDestroys.push_back(std::static_pointer_cast<Component>(component.shared_from_this()));
}

void Scene::RunOnDestroy(Component& component) {
  // Also owed to a component that awoke on an object already ending: it was added after the Destroy.
  const LifeStage stage = component.stage();
  // The other stages get no callback: a component still in Created has no Awake to answer for, and
  // one in Destroyed has already ended.
  if (stage == LifeStage::Awoken || stage == LifeStage::Started || stage == LifeStage::DestroyPending)
    RunGuarded([&] { component.OnDestroy(); }, [&] { return DescribeCallback(component, "OnDestroy"); });
}

void Scene::EndHierarchy(GameObject& object) {
  // All callbacks run before anything is ended, so an OnDestroy can still reach other objects of
  // the hierarchy that are ending with it.
  for (auto& node : Flatten(object))
    for (auto& component : node->_components) RunOnDestroy(*component);
  // Walked again: the destroy callbacks may have added to the hierarchy.
  for (auto& node : Flatten(object)) {
    for (auto& component : node->_components) component->End();
    node->SetStage(LifeStage::Destroyed);
  }
}

void Scene::SweepDestroyed() {
  // Leaving here keeps the structure version still in frames that destroy nothing, so what was
  // worked out from the hierarchy stays valid.
  if (_pendingObjectDestroys.empty() && _pendingComponentDestroys.empty()) return;
  // First every destroy callback and flag, then the update list, and only then may memory go: the
  // update list holds raw pointers.
  std::vector<std::shared_ptr<GameObject>> objectsToDetach;
  std::vector<std::shared_ptr<Component>> componentsToDetach;
  // If an OnDestroy in round 0 destroys another object, that one is swept in round 1. Whatever is
  // still queued after 16 rounds waits for the next sweep.
  for (int round = 0;
       round < kMaxSweepRounds && (!_pendingObjectDestroys.empty() || !_pendingComponentDestroys.empty()); ++round) {
    // Both queues are emptied before any callback runs, so a Destroy made by a callback lands in a
    // list that is not being walked.
    auto objects = std::move(_pendingObjectDestroys);
    _pendingObjectDestroys.clear();
    auto components = std::move(_pendingComponentDestroys);
    _pendingComponentDestroys.clear();
    for (auto& handle : objects) {
      auto object = handle.lock();
      if (!object || !object->IsAlive()) continue;  // already gone, or swept with an ancestor
      EndHierarchy(*object);
      objectsToDetach.push_back(std::move(object));
    }
    for (auto& handle : components) {
      auto component = handle.lock();
      // Objects went first, so a component queued on its own whose object was also swept has
      // already ended and gets no second OnDestroy.
      if (!component || !component->IsAlive()) continue;
      RunOnDestroy(*component);
      component->End();
      componentsToDetach.push_back(std::move(component));
    }
  }
  // The detach lists still hold what was swept, so the pointers tested here lead to live memory.
  std::erase_if(_updateList, [](const Component* component) { return !component->IsAlive(); });
  NoteStructureChanged();
  for (auto& component : componentsToDetach) {
    if (GameObject* owner = component->_owner) {
      // The local list holds its own reference, so the component outlives this erase and its owner
      // can still be cleared.
      std::erase(owner->_components, component);
      component->_owner = nullptr;
    }
  }
  DetachSwept(objectsToDetach);
}

void Scene::DetachSwept(const std::vector<std::shared_ptr<GameObject>>& objects) {
  // Each list that objects leave is filtered once, rather than searched once for every object leaving it:
  // unloading many roots, or clearing many children, stays linear.
  std::unordered_set<const GameObject*> leaving(objects.size());
  for (const auto& object : objects) leaving.insert(object.get());
  const auto isLeaving = [&](const std::shared_ptr<GameObject>& object) { return leaving.contains(object.get()); };
  std::erase_if(_roots, isLeaving);
  GameObject::Renumber(_roots);
  std::unordered_set<GameObject*> parentsFiltered;
  for (const auto& object : objects) {
    // The insert succeeds only for the first object with a given parent: three children leaving
    // one parent filter its list once.
    if (object->_parent != nullptr && parentsFiltered.insert(object->_parent).second) {
      std::erase_if(object->_parent->_children, isLeaving);
      GameObject::Renumber(object->_parent->_children);
    }
  }
  // A separate pass, because the loop above still reads the parent of each object.
  for (const auto& object : objects) {
    object->_parent = nullptr;
    object->_siblingIndex = 0;
    // With the scene gone, a later free Destroy on such a node ends it directly instead of
    // queueing it.
    object->ForEachInHierarchy([](GameObject& node) { node._scene = nullptr; });
  }
}

void Destroy(GameObject& object) {
  if (Scene* scene = object.scene()) {
    scene->Destroy(object);
    return;
  }
  // Never part of a running scene, so no callback is owed: it simply ends here.
  object.ForEachInHierarchy([](GameObject& node) {
    for (const auto& component : node._components) component->End();
    node.SetStage(LifeStage::Destroyed);
  });
}

// Without an owner in a scene there is no sweep to wait for, so the component ends at once, with
// no OnDestroy called from here.
void Destroy(Component& component) {
  GameObject* owner = component._owner;
  if (owner != nullptr && owner->scene() != nullptr)
    owner->scene()->Destroy(component);
  else
    component.End();
}

}  // namespace engine
