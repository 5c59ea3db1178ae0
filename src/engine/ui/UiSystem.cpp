#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/input/Input.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

namespace {

// Where a component stands in the hierarchy: the sibling index of each object from the root down (so a
// parent's path is a prefix of its children's and comes first), then its place among its object's
// components.
struct HierarchyPlace {
  std::vector<std::size_t> path;
  std::size_t component = 0;
  friend auto operator<=>(const HierarchyPlace&, const HierarchyPlace&) = default;
};

template <class List, class Item>
std::size_t IndexIn(const List& list, const Item* item) {
  return static_cast<std::size_t>(
      std::find_if(list.begin(), list.end(), [&](const auto& each) { return each.get() == item; }) - list.begin());
}

HierarchyPlace PlaceOf(const Scene& scene, const Component& component) {
  HierarchyPlace place;
  const GameObject& owner = component.gameObject();
  place.component = IndexIn(owner.components(), &component);
  for (const GameObject* node = &owner; node != nullptr; node = node->parent())
    place.path.push_back(IndexIn(node->parent() != nullptr ? node->parent()->children() : scene.roots(), node));
  std::reverse(place.path.begin(), place.path.end());
  return place;
}

}  // namespace

UiSystem::UiSystem(Scene& scene, PhaseHooks& hooks, FontMetrics* metrics)
    : _scene(scene),
      _metrics(metrics != nullptr ? metrics : &_approximate),
      _events(_scene),
      _pointerHook(hooks.Add(FramePhase::DispatchPointer,
                             [this] {
                               UpdateLayout();
                               _events.Process();
                               _textFocus.Process(_scene.services().Get<Input>());
                             })),
      _renderHook(hooks.Add(FramePhase::Render, [this] { UpdateLayout(); })) {}

void UiSystem::AddLayoutElement(Component& component, LayoutElement& element) {
  _members.push_back({std::static_pointer_cast<Component>(component.shared_from_this()), &element});
  _membersSorted = false;
}

void UiSystem::RemoveLayoutElement(LayoutElement& element) {
  std::erase_if(_members, [&](const Member& member) { return member.element == &element; });
}

void UiSystem::SortMembers() {
  if (_membersSorted && _sortedAt == _scene.structureVersion()) return;
  std::erase_if(_members, [](const Member& member) {
    const auto component = member.component.lock();
    return !component || !component->IsAlive();
  });
  std::vector<std::pair<HierarchyPlace, Member>> placed;
  placed.reserve(_members.size());
  for (const Member& member : _members) placed.emplace_back(PlaceOf(_scene, *member.component.lock()), member);
  std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  _members.clear();
  for (auto& [place, member] : placed) _members.push_back(std::move(member));
  _membersSorted = true;
  _sortedAt = _scene.structureVersion();
}

void UiSystem::UpdateLayout() {
  SortMembers();
  // Elements that join meanwhile wait for the next pass.
  for (std::size_t i = 0, count = _members.size(); i < count && i < _members.size(); ++i) {
    const auto component = _members[i].component.lock();
    if (!component || !component->IsAlive() || !component->enabled()) continue;
    const GameObject& object = component->gameObject();
    if (!object.activeInHierarchy() || object.culledInHierarchy()) continue;
    _members[i].element->UpdateLayout();
  }
}

}  // namespace engine
