#pragma once

#include <algorithm>

#include "engine/math/Vector.h"

namespace engine {

// An axis-aligned rectangle: x and y are its minimum corner, y grows upwards.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width / 2, y + height / 2}; }

  static Rect MinMax(float xMin, float yMin, float xMax, float yMax) { return {xMin, yMin, xMax - xMin, yMax - yMin}; }

  // Edges are inside at the minimum and outside at the maximum, so neighbours never both claim a point.
  bool Contains(Vector2 point) const { return point.x >= x && point.x < xMax() && point.y >= y && point.y < yMax(); }

  // Whether the two share any area; rectangles that only touch do not.
  bool Overlaps(const Rect& other) const {
    return x < other.xMax() && other.x < xMax() && y < other.yMax() && other.y < yMax();
  }

  Rect Intersection(const Rect& other) const {
    const float left = std::max(xMin(), other.xMin());
    const float bottom = std::max(yMin(), other.yMin());
    const float right = std::min(xMax(), other.xMax());
    const float top = std::min(yMax(), other.yMax());
    return MinMax(left, bottom, std::max(left, right), std::max(bottom, top));
  }

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
