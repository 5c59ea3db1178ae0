#pragma once

#include "engine/math/Vector.h"

namespace engine {

// An axis-aligned box in world space (the scene has no rotation, so every collider's box is one).
struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size along each axis

  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }

  // Whether the two share some inside. Boxes that only touch along a face, an edge or a corner do not, as
  // the 2D shapes: a page that ends where an ad begins does not cover it.
  bool Overlaps(const Bounds& other) const;
  // Whether the line through `point` along the depth axis passes through the box. As with a rectangle, the
  // minimum edges are inside and the maximum ones outside: a touch on the edge of two neighbours hits one.
  bool ContainsXY(Vector2 point) const;
};

}  // namespace engine
