#pragma once

#include "engine/math/Vector.h"

namespace engine {

// A collider's area in world space: an axis-aligned box (the scene has no rotation) or a circle.
struct Shape2D {
  enum class Kind { Box, Circle };

  Kind kind = Kind::Box;
  Vector2 center;
  Vector2 halfSize;  // a box's
  float radius = 0;  // a circle's

  static Shape2D Box(Vector2 center, Vector2 size) { return {Kind::Box, center, {size.x / 2, size.y / 2}, 0}; }
  static Shape2D Circle(Vector2 center, float radius) { return {Kind::Circle, center, {}, radius}; }
};

// Whether the two areas share some inside. Shapes that only touch along an edge do not: neighbouring cells
// of a grid, each filled by a box of the cell's size, never meet.
bool Overlaps(const Shape2D& a, const Shape2D& b);
// Whether `point` lies strictly inside the area.
bool Contains(const Shape2D& shape, Vector2 point);

}  // namespace engine
