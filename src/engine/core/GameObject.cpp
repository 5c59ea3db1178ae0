/*
 * Keeps the object tree consistent: parent pointers, sibling indices and the activity that each
 * object inherits from its parent. A move takes the object out of its old sibling list, appends it
 * to the new one and refreshes activity down the subtree; only then does the scene hear that the
 * object became active. Objects outside a scene use the same links without the scene calls.
 */
#include "engine/core/GameObject.h"

#include <stdexcept>

#include "engine/core/Scene.h"

namespace engine {

std::shared_ptr<GameObject> GameObject::Assemble(std::string name, std::shared_ptr<Transform> transform) {
  auto object = std::shared_ptr<GameObject>(new GameObject(std::move(name)));
  object->AttachTransform(std::move(transform));
  return object;
}

GameObject::~GameObject() {
  // Components and children can be held elsewhere and outlive this object, so their raw back
  // pointers are cleared; Component::gameObject then throws instead of following a dead pointer.
  for (auto& component : _components) component->_owner = nullptr;
  for (auto& child : _children) {
    child->_parent = nullptr;
    child->_siblingIndex = 0;
  }
}

void GameObject::AttachTransform(std::shared_ptr<Transform> transform) {
  _transform = transform.get();
  transform->_owner = this;
  // The transform goes in front of any other components. The list owns it, and _transform is only
  // a shortcut to it.
  _components.insert(_components.begin(), std::move(transform));
}

void GameObject::AddPreparedComponent(const std::shared_ptr<Component>& component, bool wantsUpdate) {
  // The owner must be set before the scene awakes the component, because Awake may already call
  // gameObject().
  component->_owner = this;
  component->_wantsUpdate = wantsUpdate;
  _components.push_back(component);
  if (_scene != nullptr) _scene->NoteStructureChanged();
  if (_scene != nullptr && _activeInHierarchy) _scene->AwakeComponent(*component);
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  const bool wasActive = _activeInHierarchy;
  RefreshActiveInHierarchy();
  if (_scene != nullptr) _scene->NoteStructureChanged();
  // Under an inactive parent, SetActive(true) sets _activeSelf but leaves _activeInHierarchy
  // false, so the scene is not told of an activation.
  if (_scene != nullptr && !wasActive && _activeInHierarchy) _scene->OnEnteredActiveState(*this);
}

void GameObject::RefreshActiveInHierarchy() {
  // Set before the descent, since each child reads this flag from its parent.
  _activeInHierarchy = _activeSelf && (_parent == nullptr || _parent->_activeInHierarchy);
  for (auto& child : _children) child->RefreshActiveInHierarchy();
}

void GameObject::AppendTo(std::vector<std::shared_ptr<GameObject>>& siblings) {
  _siblingIndex = siblings.size();
  siblings.push_back(std::static_pointer_cast<GameObject>(shared_from_this()));
}

void GameObject::LeaveSiblings(std::vector<std::shared_ptr<GameObject>>& siblings) {
  const std::size_t place = _siblingIndex;
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(place));
  // With A, B, C at 0, 1, 2, taking out B shifts C to position 1, so only indices from the freed
  // place on need correcting.
  Renumber(siblings, place);
  _siblingIndex = 0;
}

void GameObject::Renumber(std::vector<std::shared_ptr<GameObject>>& siblings, std::size_t from) {
  for (std::size_t i = from; i < siblings.size(); ++i) siblings[i]->_siblingIndex = i;
}

void GameObject::DetachFromParent() {
  // The sibling list may hold the last reference, and erasing it would destroy this object while
  // the function still uses it.
  auto keep = std::static_pointer_cast<GameObject>(shared_from_this());
  if (_parent != nullptr) {
    LeaveSiblings(_parent->_children);
    _parent = nullptr;
  } else if (_scene != nullptr) {
    _scene->RemoveRoot(*this);
  }
  if (_scene != nullptr) _scene->NoteStructureChanged();
}

void GameObject::SetParent(GameObject* parent) {
  // Naming the current parent again keeps the object's place, whereas a scene root given null goes
  // on and is detached and added as a root again.
  if (parent == _parent && (parent != nullptr || _scene == nullptr)) return;
  auto keep = std::static_pointer_cast<GameObject>(shared_from_this());
  Scene* scene = parent != nullptr ? parent->_scene : _scene;
  if (_scene != nullptr && scene == _scene) {
    // A move inside the scene keeps every lifecycle stage; only activity may change.
    const bool wasActive = _activeInHierarchy;
    DetachFromParent();
    _parent = parent;
    if (parent != nullptr)
      AppendTo(parent->_children);
    else
      scene->AddRoot(*this);
    scene->NoteHierarchyOrderChanged();
    RefreshActiveInHierarchy();
    if (!wasActive && _activeInHierarchy) scene->OnEnteredActiveState(*this);
    return;
  }
  // The new parent is in a scene this object does not belong to, so that scene carries out the
  // move.
  if (scene != nullptr) {
    scene->Adopt(keep, parent);
    return;
  }
  // Leaving the scene this way would keep its components in the frame's lists without an owner there.
  if (_scene != nullptr)
    throw std::logic_error("The scene object '" + _name + "' cannot be moved under an object outside the scene");
  DetachFromParent();
  _parent = parent;
  if (parent != nullptr) AppendTo(parent->_children);
  RefreshActiveInHierarchy();
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty() && current != nullptr) {
    // "Buttons/Play" gives "Buttons", then "Play" with an empty rest, which ends the loop. Empty
    // parts are skipped, so "Buttons//Play" finds the same object. The first live child with a
    // matching name is followed, without going back to try a later namesake.
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (name.empty() || name == ".") continue;
    const GameObject* next = nullptr;
    for (const auto& child : current->_children)
      if (child->_name == name && child->IsAlive()) {
        next = child.get();
        break;
      }
    current = next;
  }
  return const_cast<GameObject*>(current);
}

}  // namespace engine
