#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

// A node of the scene: name, tag, layer, active flag, one transform and a list of components, and children.
// Parents own their children and objects own their components; every back pointer is cleared when its
// owner dies, so nothing here can dangle.
class GameObject : public Object {
 public:
  // A detached object with a plain transform; `TransformType` may be a Transform subclass (RectTransform).
  template <class TransformType = Transform>
  static std::shared_ptr<GameObject> Create(std::string name) {
    auto object = std::shared_ptr<GameObject>(new GameObject(std::move(name)));
    object->AttachTransform(std::make_shared<TransformType>());
    return object;
  }
  // Assembles an object from prepared components; used by content loading and cloning.
  static std::shared_ptr<GameObject> Assemble(std::string name, std::shared_ptr<Transform> transform);

  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  int layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  // Culled: out of sight this frame (a scroll view's item outside its viewport), so drawing, touches and the
  // UI's layout pass over it and everything below it. Unlike inactivity it changes nothing else: callbacks
  // go on, and the scene's structure stays as it is.
  bool culled() const { return _culled; }
  void SetCulled(bool culled) { _culled = culled; }
  bool culledInHierarchy() const {
    for (const GameObject* node = this; node != nullptr; node = node->_parent)
      if (node->_culled) return true;
    return false;
  }

  Transform& transform() const { return *_transform; }
  GameObject* parent() const { return _parent; }
  // This object is `ancestor` or lies below it.
  bool IsWithin(const GameObject& ancestor) const {
    for (const GameObject* node = this; node != nullptr; node = node->_parent)
      if (node == &ancestor) return true;
    return false;
  }
  const std::vector<std::shared_ptr<GameObject>>& children() const { return _children; }
  // Its place among its parent's children, or among the scene's roots for a root; 0 for an object in neither.
  std::size_t siblingIndex() const { return _siblingIndex; }
  // Moves this object under `parent` (null: a scene root when in a scene), as its last child. A scene object
  // cannot move under an object outside the scene (logic_error).
  void SetParent(GameObject* parent);
  // Finds a descendant by a slash-separated path of names ("Buttons/Play"); "." or "" is this object.
  GameObject* Find(std::string_view path) const;

  Scene* scene() const { return _scene; }
  const std::vector<std::shared_ptr<Component>>& components() const { return _components; }

  // Adds a component created here and awakes it at once when the object is active in a scene.
  template <class T, class... Args>
  std::shared_ptr<T> AddComponent(Args&&... args) {
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    AddPreparedComponent(component, DeclaresUpdate<T>());
    return component;
  }
  void AddPreparedComponent(const std::shared_ptr<Component>& component, bool wantsUpdate);

  template <class T>
  std::shared_ptr<T> GetComponent() const {
    for (const auto& component : _components)
      if (auto typed = std::dynamic_pointer_cast<T>(component); typed && typed->IsAlive()) return typed;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<std::shared_ptr<T>>& out, bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (const auto& component : _components)
      if (auto typed = std::dynamic_pointer_cast<T>(component); typed && typed->IsAlive()) out.push_back(typed);
    for (const auto& child : _children) child->GetComponentsInChildren(out, includeInactive);
  }

  // Walks this object and its descendants, parents before children.
  template <class Visit>
  void ForEachInHierarchy(Visit&& visit) {
    visit(*this);
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->ForEachInHierarchy(visit);
  }

 private:
  friend class Scene;
  friend void Destroy(GameObject& object);

  explicit GameObject(std::string name) : _name(std::move(name)) {}
  void AttachTransform(std::shared_ptr<Transform> transform);
  void RefreshActiveInHierarchy();
  void DetachFromParent();
  // Joins `siblings` as the last of them.
  void AppendTo(std::vector<std::shared_ptr<GameObject>>& siblings);
  // Leaves `siblings`, which hold it at its sibling index; those after it move up one place.
  void LeaveSiblings(std::vector<std::shared_ptr<GameObject>>& siblings);
  // After siblings have been taken out of the list: each one's index is its place again.
  static void Renumber(std::vector<std::shared_ptr<GameObject>>& siblings, std::size_t from = 0);

  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _culled = false;
  std::size_t _siblingIndex = 0;
  Transform* _transform = nullptr;
  GameObject* _parent = nullptr;
  Scene* _scene = nullptr;
  std::vector<std::shared_ptr<Component>> _components;
  std::vector<std::shared_ptr<GameObject>> _children;
};

}  // namespace engine
