/*
 * Overlap and point tests for axis-aligned boxes, where strict and non-strict comparisons settle
 * who owns a shared edge.
 */
#include "engine/physics/Bounds.h"

#include <cmath>

namespace engine {

bool Bounds::Overlaps(const Bounds& other) const {
  // Centres 2 apart with extents of 1 each give 2 < 2, so boxes that touch fail.
  return std::abs(center.x - other.center.x) < extents.x + other.extents.x &&
         std::abs(center.y - other.center.y) < extents.y + other.extents.y &&
         std::abs(center.z - other.center.z) < extents.z + other.extents.z;
}

bool Bounds::ContainsXY(Vector2 point) const {
  const Vector3 low = min();
  const Vector3 high = max();
  return point.x >= low.x && point.x < high.x && point.y >= low.y && point.y < high.y;
}

}  // namespace engine
