/*
 * Turns 2D colliders into world-space shapes and keeps them enrolled in the physics system, if
 * there is one, from waking to destruction. The shapes are computed from the transform at each
 * call, so a moved object needs no notice. Only position and scale enter into them.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Services.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

void Collider2D::Awake() {
  _physics = services().Find<PhysicsSystem>();
  if (_physics != nullptr) _physics->AddCollider(*this);
}

void Collider2D::OnDestroy() {
  if (_physics != nullptr) _physics->RemoveCollider(*this);
  _physics = nullptr;
}

Vector2 Collider2D::WorldCenter() const {
  const Vector3 scale = transform().lossyScale();
  const Vector3 position = transform().position();
  // The scale keeps its sign here, so the offset of a mirrored object moves to its other side.
  return {position.x + offset.x * scale.x, position.y + offset.y * scale.y};
}

Vector2 Collider2D::WorldScale() const {
  const Vector3 scale = transform().lossyScale();
  // Mirroring must not make a size or radius negative.
  return {std::abs(scale.x), std::abs(scale.y)};
}

Shape2D BoxCollider2D::WorldShape() const {
  const Vector2 scale = WorldScale();
  return Shape2D::Box(WorldCenter(), {size.x * scale.x, size.y * scale.y});
}

void BoxCollider2D::RegisterType(TypeRegistry& registry) {
  registry.RegisterComponent<BoxCollider2D>("BoxCollider2D")
      .Field("isTrigger", &BoxCollider2D::isTrigger)
      .Field("offset", &BoxCollider2D::offset)
      .Field("size", &BoxCollider2D::size);
}

Shape2D CircleCollider2D::WorldShape() const {
  const Vector2 scale = WorldScale();
  // A circle stays a circle under uneven scale by taking the larger axis: radius 0.5 at scale (2,
  // 3) becomes 1.5.
  return Shape2D::Circle(WorldCenter(), radius * std::max(scale.x, scale.y));
}

void CircleCollider2D::RegisterType(TypeRegistry& registry) {
  registry.RegisterComponent<CircleCollider2D>("CircleCollider2D")
      .Field("isTrigger", &CircleCollider2D::isTrigger)
      .Field("offset", &CircleCollider2D::offset)
      .Field("radius", &CircleCollider2D::radius);
}

}  // namespace engine
