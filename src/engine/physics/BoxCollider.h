#pragma once

#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"

namespace engine {

class TypeRegistry;

// A box of `size` (width, height, depth) around `center`, both in the object's local space: the centre is
// measured from the object's origin (a UI rectangle's pivot) and both scale with the object.
class BoxCollider : public Collider {
 public:
  Vector3 center;
  Vector3 size{1, 1, 1};

  Bounds WorldBounds() const override;
  static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
