/*
 * Stores one instance for each bound type and injects components from those bindings.
 * InstantiatePrefab hands InjectGameObject to Scene::Adopt as its hook, so the fields of a clone
 * are filled after it is attached and before its first Awake. Instantiate takes the same route
 * without that hook.
 */
#include "engine/di/DiContainer.h"

#include <algorithm>
#include <vector>

#include "engine/content/Template.h"
#include "engine/diagnostics/CallbackGuard.h"

namespace engine {

void DiContainer::AddBinding(std::type_index type, const std::string& name, std::shared_ptr<void> instance) {
  // emplace changes nothing when the type is already there, so the first binding survives the
  // exception.
  if (!_bindings.emplace(type, Binding{name, std::move(instance)}).second)
    throw InjectionError(name + " is bound twice in the container");
}

void DiContainer::ThrowUnbound(const std::string& name) const {
  std::vector<std::string> bound;
  for (const auto& [type, binding] : _bindings) bound.push_back(binding.name);
  // The map is ordered by type_index, which says nothing about names; sorting makes the message
  // readable.
  std::sort(bound.begin(), bound.end());
  std::string list;
  for (const auto& each : bound) list += (list.empty() ? "" : ", ") + each;
  throw InjectionError("Nothing is bound for " + name +
                       " in the container (bound: " + (list.empty() ? "nothing" : list) + ")");
}

void DiContainer::InjectGameObject(GameObject& root) {
  std::vector<std::shared_ptr<Component>> components;
  root.ForEachInHierarchy([&](GameObject& object) {
    components.insert(components.end(), object.components().begin(), object.components().end());
  });
  // An injection failure is a broken set-up: it propagates, unlike a callback's exception.
  for (auto& component : components) component->InjectDependencies(*this);
}

std::shared_ptr<GameObject> DiContainer::InstantiatePrefab(const Template& prefab, GameObject* parent) {
  auto instance = prefab.Clone();
  // Capturing by reference works because Adopt runs the hook before it returns.
  _scene.Adopt(instance, parent, [&] { InjectGameObject(*instance); });
  return instance;
}

std::shared_ptr<GameObject> Instantiate(const Template& prefab, GameObject* parent, Scene* scene) {
  auto instance = prefab.Clone();
  if (scene != nullptr)
    scene->Adopt(instance, parent);
  else
    instance->SetParent(parent);
  return instance;
}

}  // namespace engine
