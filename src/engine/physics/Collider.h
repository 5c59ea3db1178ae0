#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"

namespace engine {

// A 3D collider: the volume of its object that the physics phase tests for collisions with other colliders
// and that a touch's ray can hit. Only an enabled collider of an active object takes part.
class Collider : public Component {
 public:
  // The volume in world space as of now.
  virtual Bounds WorldBounds() const = 0;
};

}  // namespace engine
