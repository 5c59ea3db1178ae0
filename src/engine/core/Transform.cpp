/*
 * Works out world position and scale by walking up the parents on each call; only local values are
 * stored. A moved or rescaled ancestor therefore shows at once, and the cost grows with depth.
 * position and TransformPoint call each other one level higher each time until a root ends the
 * recursion.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* parentObject = gameObject().parent();
  return parentObject != nullptr ? &parentObject->transform() : nullptr;
}

Vector3 Transform::lossyScale() const {
  const Transform* up = parent();
  if (up == nullptr) return localScale;
  const Vector3 outer = up->lossyScale();
  return {outer.x * localScale.x, outer.y * localScale.y, outer.z * localScale.z};
}

Vector3 Transform::position() const {
  const Transform* up = parent();
  return up != nullptr ? up->TransformPoint(localPosition) : localPosition;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  const Vector3 origin = position();
  const Vector3 scale = lossyScale();
  return {origin.x + local.x * scale.x, origin.y + local.y * scale.y, origin.z + local.z * scale.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Vector3 origin = position();
  const Vector3 scale = lossyScale();
  // An axis scaled to zero cannot be inverted and gives 0 rather than infinity or NaN.
  auto divide = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {divide(world.x - origin.x, scale.x), divide(world.y - origin.y, scale.y),
          divide(world.z - origin.z, scale.z)};
}

// Under a parent at x 10 with scale 2, world x 14 is stored as local x 2.
void Transform::SetPosition(Vector3 world) {
  const Transform* up = parent();
  localPosition = up != nullptr ? up->InverseTransformPoint(world) : world;
}

}  // namespace engine
