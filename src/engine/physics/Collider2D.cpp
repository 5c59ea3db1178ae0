/*
 * Builds the world shapes of the 2D colliders from the object's current position and scale on each
 * call, so nothing here has to be refreshed when an object moves. A shape's centre takes the
 * signed scale and its size the absolute one, so mirroring moves the offset to the other side
 * without making the size negative.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"

namespace engine {

Vector2 Collider2D::WorldCenter() const {
  const Vector3 scale = transform().lossyScale();
  const Vector3 position = transform().position();
  return {position.x + offset.x * scale.x, position.y + offset.y * scale.y};
}

Vector2 Collider2D::WorldScale() const {
  const Vector3 scale = transform().lossyScale();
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
  // Uneven scale would make an ellipse, so the larger axis decides: radius 0.5 at scale (2, 3)
  // becomes 1.5.
  return Shape2D::Circle(WorldCenter(), radius * std::max(scale.x, scale.y));
}

void CircleCollider2D::RegisterType(TypeRegistry& registry) {
  registry.RegisterComponent<CircleCollider2D>("CircleCollider2D")
      .Field("isTrigger", &CircleCollider2D::isTrigger)
      .Field("offset", &CircleCollider2D::offset)
      .Field("radius", &CircleCollider2D::radius);
}

}  // namespace engine
