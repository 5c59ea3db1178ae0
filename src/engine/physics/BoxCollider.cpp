/*
 * Turns a box given in its object's local space into world bounds and registers its fields by
 * name.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"

namespace engine {

Bounds BoxCollider::WorldBounds() const {
  const Vector3 scale = transform().lossyScale();
  const Vector3 position = transform().position();
  // The centre takes the signed scale, so mirroring moves it to the other side, but the half sizes
  // must not turn negative, which would shorten their reach in overlap tests: size 4 at scale -0.5
  // gives an extent of 1.
  return {{position.x + center.x * scale.x, position.y + center.y * scale.y, position.z + center.z * scale.z},
          {std::abs(size.x * scale.x) / 2, std::abs(size.y * scale.y) / 2, std::abs(size.z * scale.z) / 2}};
}

void BoxCollider::RegisterType(TypeRegistry& registry) {
  registry.RegisterComponent<BoxCollider>("BoxCollider")
      .Field("center", &BoxCollider::center)
      .Field("size", &BoxCollider::size);
}

}  // namespace engine
