#pragma once

#include <compare>
#include <cstddef>
#include <vector>

namespace engine {

class Component;

// Where a component stands in its scene's hierarchy: the sibling index of each object from the root down (so
// a parent's path is a prefix of its children's and comes first), then its place among its object's
// components. Ordered as a walk over the scene meets components: parents before children, siblings in their
// order, an object's components in theirs.
struct HierarchyPlace {
  std::vector<std::size_t> path;
  std::size_t component = 0;
  friend auto operator<=>(const HierarchyPlace&, const HierarchyPlace&) = default;

  // Costs the object's depth and its number of components, whatever the size of the scene. The component must
  // be on an object.
  static HierarchyPlace Of(const Component& component);
};

}  // namespace engine
