#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/HierarchyPlace.h"
#include "engine/core/Scene.h"

namespace engine {

// The components of one kind that a system keeps track of, so that no frame walks the scene to find them:
// each joins as it awakes and leaves as it is destroyed, and Ordered hands them out in hierarchy order, as a
// walk over the scene would meet them. The order is worked out again only when one has joined or an object
// has moved in the hierarchy since. `T` is what the system calls on them (the component itself, or an
// interface it implements). Main thread.
template <class T>
class ComponentsInOrder {
 public:
  struct Member {
    std::weak_ptr<Component> component;
    T* item;
  };

  explicit ComponentsInOrder(const Scene& scene) : _scene(scene) {}

  // Joining twice changes nothing.
  void Add(Component& component, T& item) {
    auto handle = std::static_pointer_cast<Component>(component.shared_from_this());
    if (!_joined.insert(&item).second) return;
    _sortedAt.reset();
    if (_leaving.erase(&item) != 0) {
      // A member left and a new one made in its memory before the list was compacted: it takes the old place.
      std::find_if(_members.begin(), _members.end(), [&](const Member& member) {
        return member.item == &item;
      })->component = std::move(handle);
      return;
    }
    _members.push_back({std::move(handle), &item});
  }
  // From the component's destroy callback: the list is compacted when it is next walked.
  void Remove(T& item) {
    if (_joined.erase(&item) != 0) _leaving.insert(&item);
  }

  // Calls `visit(component, item)` for each live member in hierarchy order. Members joining meanwhile wait
  // for the next walk.
  template <class Visit>
  void ForEach(Visit&& visit) {
    const auto& members = Ordered();
    for (std::size_t i = 0, count = members.size(); i < count; ++i) {
      const auto component = members[i].component.lock();
      T* item = members[i].item;
      if (component && component->IsAlive()) visit(*component, *item);
    }
  }

  // The members that have joined and not left, in hierarchy order; members destroyed without leaving are
  // dropped when the order is next worked out. Valid until the next Add.
  const std::vector<Member>& Ordered() {
    if (!_leaving.empty()) {
      std::erase_if(_members, [this](const Member& member) { return _leaving.contains(member.item); });
      _leaving.clear();
    }
    if (_sortedAt == _scene.hierarchyOrderVersion()) return _members;
    std::erase_if(_members, [this](const Member& member) {
      const auto component = member.component.lock();
      if (component && component->IsAlive()) return false;
      _joined.erase(member.item);
      return true;
    });
    std::vector<std::pair<HierarchyPlace, Member>> placed;
    placed.reserve(_members.size());
    for (Member& member : _members)
      placed.emplace_back(HierarchyPlace::Of(*member.component.lock()), std::move(member));
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    _members.clear();
    for (auto& [place, member] : placed) _members.push_back(std::move(member));
    _sortedAt = _scene.hierarchyOrderVersion();
    return _members;
  }

 private:
  const Scene& _scene;
  std::vector<Member> _members;
  std::unordered_set<const T*> _joined;
  std::unordered_set<const T*> _leaving;   // left, but still in _members
  std::optional<std::uint64_t> _sortedAt;  // the hierarchy order version the members were sorted at
};

}  // namespace engine
