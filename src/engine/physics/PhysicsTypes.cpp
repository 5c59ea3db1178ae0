/*
 * Passes one registry to the three collider types and the rigid body in turn, so a single call
 * registers them all.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& registry) {
  BoxCollider2D::RegisterType(registry);
  CircleCollider2D::RegisterType(registry);
  BoxCollider::RegisterType(registry);
  Rigidbody::RegisterType(registry);
}

}  // namespace engine
