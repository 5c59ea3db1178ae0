/*
 * Enters a 3D collider into the physics system on waking and takes it out on destruction; without
 * that service, both do nothing.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Services.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

void Collider::Awake() {
  _physics = services().Find<PhysicsSystem>();
  if (_physics != nullptr) _physics->AddCollider(*this);
}

void Collider::OnDestroy() {
  if (_physics != nullptr) _physics->RemoveCollider(*this);
  _physics = nullptr;
}

}  // namespace engine
