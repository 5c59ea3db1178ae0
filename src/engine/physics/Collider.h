#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"

namespace engine {

class PhysicsSystem;

// A 3D collider: the volume of its object that the physics phase tests for collisions with other colliders
// and that a touch's ray can hit. Only an enabled collider of an active object takes part. It joins the
// engine's physics system as it awakes and leaves it when destroyed.
class Collider : public Component {
 public:
  void Awake() override;
  void OnDestroy() override;

  // The volume in world space as of now.
  virtual Bounds WorldBounds() const = 0;

 private:
  PhysicsSystem* _physics = nullptr;  // the one it joined
};

}  // namespace engine
