#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/diagnostics/CallbackGuard.h"
#include "engine/diagnostics/Log.h"

namespace engine {

namespace {
// OnDestroy may destroy further objects; they are swept in the same frame, within reason.
constexpr int kMaxSweepRounds = 16;

std::vector<std::shared_ptr<GameObject>> Flatten(GameObject& root) {
  std::vector<std::shared_ptr<GameObject>> objects;
  root.ForEachInHierarchy([&](GameObject& object) { objects.push_back(std::static_pointer_cast<GameObject>(object.shared_from_this())); });
  return objects;
}
}  // namespace

Scene::~Scene() { Unload(); }

void Scene::Unload() {
  NoteStructureChanged();
  auto roots = std::move(_roots);
  _roots.clear();
  _updateList.clear();
  _pendingStarts.clear();
  _pendingObjectDestroys.clear();
  _pendingComponentDestroys.clear();
  for (auto& root : roots) {
    for (auto& object : Flatten(*root)) {
      for (auto& component : object->_components)
        if (component->_stage == Component::Stage::Awoken || component->_stage == Component::Stage::Started)
          RunGuarded([&] { component->OnDestroy(); }, [&] { return DescribeCallback(*component, "OnDestroy"); });
    }
    for (auto& object : Flatten(*root)) {
      for (auto& component : object->_components) MarkDestroyedNow(*component);
      object->MarkDestroyed();
      object->_scene = nullptr;
    }
  }
}

void Scene::Adopt(const std::vector<std::shared_ptr<GameObject>>& objects, GameObject* parent,
                  const std::function<void()>& beforeAwake) {
  NoteStructureChanged();
  for (const auto& object : objects) {
    object->DetachFromParent();
    object->_parent = parent;
    if (parent != nullptr) parent->_children.push_back(object);
    else _roots.push_back(object);
    object->ForEachInHierarchy([this](GameObject& node) { node._scene = this; });
    object->RefreshActiveInHierarchy();
  }
  if (beforeAwake) beforeAwake();
  for (const auto& object : objects)
    if (object->_activeInHierarchy) OnEnteredActiveState(*object);
}

void Scene::RemoveRoot(const GameObject& object) {
  _roots.erase(std::remove_if(_roots.begin(), _roots.end(), [&](const auto& root) { return root.get() == &object; }), _roots.end());
}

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
    if (component->_owner == nullptr || !component->_owner->_activeInHierarchy) continue;
    if (component->_stage == Component::Stage::Created) AwakeComponent(*component);
    else if (component->_stage == Component::Stage::Awoken) QueueStart(*component);
  }
}

void Scene::AwakeComponent(Component& component) {
  if (component._stage != Component::Stage::Created) return;
  component._stage = Component::Stage::Awoken;
  RunGuarded([&] { component.Awake(); }, [&] { return DescribeCallback(component, "Awake"); });
  QueueStart(component);
}

void Scene::QueueStart(Component& component) {
  if (component._startQueued || component._stage != Component::Stage::Awoken) return;
  component._startQueued = true;
  _pendingStarts.push_back(std::static_pointer_cast<Component>(component.shared_from_this()));
}

void Scene::RunStarts() {
  auto due = std::move(_pendingStarts);
  _pendingStarts.clear();
  for (auto& handle : due) {
    auto component = handle.lock();
    if (!component || component->_stage != Component::Stage::Awoken) continue;
    component->_startQueued = false;
    if (component->_pendingDestroy) continue;
    // Inactive or disabled components start when they are next activated or enabled.
    if (!component->_enabled || component->_owner == nullptr || !component->_owner->_activeInHierarchy) continue;
    component->_stage = Component::Stage::Started;
    if (component->_wantsUpdate) _updateList.push_back(component.get());
    RunGuarded([&] { component->Start(); }, [&] { return DescribeCallback(*component, "Start"); });
  }
}

void Scene::RunUpdates() {
  // Nothing joins this list during the update phase (components join when they start), so indices hold.
  const std::size_t count = _updateList.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = _updateList[i];
    if (component->_pendingDestroy || !component->_enabled || !component->_owner->_activeInHierarchy) continue;
    try {
      component->Update();
    } catch (...) {
      Log::Exception(std::current_exception(), DescribeCallback(*component, "Update"));
    }
  }
}

void Scene::NotifyApplicationPause(bool paused) {
  std::vector<std::shared_ptr<Component>> components;
  for (auto& root : _roots)
    root->ForEachInHierarchy([&](GameObject& object) {
      components.insert(components.end(), object._components.begin(), object._components.end());
    });
  for (auto& component : components)
    if (component->_stage == Component::Stage::Started && !component->_pendingDestroy)
      RunGuarded([&] { component->OnApplicationPause(paused); }, [&] { return DescribeCallback(*component, "OnApplicationPause"); });
}

void Scene::Destroy(GameObject& object) {
  if (!object.IsAlive() || object._pendingDestroy) return;
  object.ForEachInHierarchy([](GameObject& node) {
    node._pendingDestroy = true;
    for (auto& component : node._components) component->_pendingDestroy = true;
  });
  _pendingObjectDestroys.push_back(std::static_pointer_cast<GameObject>(object.shared_from_this()));
}

void Scene::Destroy(Component& component) {
  if (!component.IsAlive() || component._pendingDestroy) return;
  if (component._owner != nullptr && &component == &component._owner->transform()) {
    Log::Error("A transform cannot be destroyed on its own; destroy its scene object instead");
    return;
  }
  component._pendingDestroy = true;
  _pendingComponentDestroys.push_back(std::static_pointer_cast<Component>(component.shared_from_this()));
}

void Scene::MarkDestroyedNow(Component& component) {
  component._stage = Component::Stage::Destroyed;
  component._pendingDestroy = true;
  component.MarkDestroyed();
}

void Scene::MarkDestroyedNow(GameObject& object) {
  for (auto& node : Flatten(object)) {
    for (auto& component : node->_components)
      if (component->_stage == Component::Stage::Awoken || component->_stage == Component::Stage::Started)
        RunGuarded([&] { component->OnDestroy(); }, [&] { return DescribeCallback(*component, "OnDestroy"); });
  }
  for (auto& node : Flatten(object)) {
    for (auto& component : node->_components) MarkDestroyedNow(*component);
    node->MarkDestroyed();
  }
}

void Scene::SweepDestroyed() {
  if (_pendingObjectDestroys.empty() && _pendingComponentDestroys.empty()) return;
  // First every destroy callback and flag, then the update list, and only then may memory go: the
  // update list holds raw pointers.
  std::vector<std::shared_ptr<GameObject>> objectsToDetach;
  std::vector<std::shared_ptr<Component>> componentsToDetach;
  for (int round = 0; round < kMaxSweepRounds && (!_pendingObjectDestroys.empty() || !_pendingComponentDestroys.empty()); ++round) {
    auto objects = std::move(_pendingObjectDestroys);
    _pendingObjectDestroys.clear();
    auto components = std::move(_pendingComponentDestroys);
    _pendingComponentDestroys.clear();
    for (auto& handle : objects) {
      auto object = handle.lock();
      if (!object || !object->IsAlive()) continue;  // already gone, or swept with an ancestor
      MarkDestroyedNow(*object);
      objectsToDetach.push_back(std::move(object));
    }
    for (auto& handle : components) {
      auto component = handle.lock();
      if (!component || !component->IsAlive()) continue;
      if (component->_stage == Component::Stage::Awoken || component->_stage == Component::Stage::Started)
        RunGuarded([&] { component->OnDestroy(); }, [&] { return DescribeCallback(*component, "OnDestroy"); });
      MarkDestroyedNow(*component);
      componentsToDetach.push_back(std::move(component));
    }
  }
  std::erase_if(_updateList, [](const Component* component) { return component->_stage == Component::Stage::Destroyed; });
  NoteStructureChanged();
  for (auto& component : componentsToDetach) {
    if (GameObject* owner = component->_owner) {
      std::erase(owner->_components, component);
      component->_owner = nullptr;
    }
  }
  for (auto& object : objectsToDetach) {
    object->DetachFromParent();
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
    for (const auto& component : node.components()) component->MarkDestroyed();
    node.MarkDestroyed();
  });
}

void Destroy(Component& component) {
  GameObject* owner = nullptr;
  try {
    owner = &component.gameObject();
  } catch (const std::exception&) {
    component.MarkDestroyed();
    return;
  }
  if (Scene* scene = owner->scene()) scene->Destroy(component);
  else component.MarkDestroyed();
}

}  // namespace engine
