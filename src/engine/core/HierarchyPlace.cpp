/*
 * Works out a component's sort key by climbing from its object to the root, so comparing two
 * components needs no walk over the scene.
 */
#include "engine/core/HierarchyPlace.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

HierarchyPlace HierarchyPlace::Of(const Component& component) {
  HierarchyPlace place;
  const GameObject& owner = component.gameObject();
  const auto& components = owner.components();
  place.component = static_cast<std::size_t>(
      std::find_if(components.begin(), components.end(), [&](const auto& each) { return each.get() == &component; }) -
      components.begin());
  // Indices are gathered from the object upwards, then reversed, because comparison must start at
  // the root.
  for (const GameObject* node = &owner; node != nullptr; node = node->parent())
    place.path.push_back(node->siblingIndex());
  std::reverse(place.path.begin(), place.path.end());
  return place;
}

}  // namespace engine
