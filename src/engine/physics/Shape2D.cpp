/*
 * Tests 2D shapes for a shared inside, picking the test by the kinds of the two. Comparisons are
 * strict throughout, and those with circles use squared distances, which spares the square root.
 */
#include "engine/physics/Shape2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool BoxesOverlap(const Shape2D& a, const Shape2D& b) {
  return std::abs(a.center.x - b.center.x) < a.halfSize.x + b.halfSize.x &&
         std::abs(a.center.y - b.center.y) < a.halfSize.y + b.halfSize.y;
}

bool CirclesOverlap(const Shape2D& a, const Shape2D& b) {
  const Vector2 d = a.center - b.center;
  const float reach = a.radius + b.radius;
  // Radii 1 and 2 with centres 3 apart give 9 < 9, so circles that just touch do not meet.
  return d.x * d.x + d.y * d.y < reach * reach;
}

// The box's point nearest the circle's centre lies inside the circle.
bool BoxOverlapsCircle(const Shape2D& box, const Shape2D& circle) {
  // A centre inside the box clamps to itself, at distance 0, so a circle of positive radius there
  // overlaps. The half sizes must not be negative, as std::clamp needs its low bound no higher
  // than its high one.
  const float nearestX = std::clamp(circle.center.x, box.center.x - box.halfSize.x, box.center.x + box.halfSize.x);
  const float nearestY = std::clamp(circle.center.y, box.center.y - box.halfSize.y, box.center.y + box.halfSize.y);
  const float dx = circle.center.x - nearestX;
  const float dy = circle.center.y - nearestY;
  return dx * dx + dy * dy < circle.radius * circle.radius;
}

}  // namespace

bool Overlaps(const Shape2D& a, const Shape2D& b) {
  using Kind = Shape2D::Kind;
  if (a.kind == Kind::Box && b.kind == Kind::Box) return BoxesOverlap(a, b);
  if (a.kind == Kind::Circle && b.kind == Kind::Circle) return CirclesOverlap(a, b);
  // Only mixed kinds get here; the box goes first, since the test reads the half size of one and
  // the radius of the other.
  return a.kind == Kind::Box ? BoxOverlapsCircle(a, b) : BoxOverlapsCircle(b, a);
}

bool Contains(const Shape2D& shape, Vector2 point) {
  if (shape.kind == Shape2D::Kind::Box)
    return std::abs(point.x - shape.center.x) < shape.halfSize.x &&
           std::abs(point.y - shape.center.y) < shape.halfSize.y;
  const Vector2 d = point - shape.center;
  return d.x * d.x + d.y * d.y < shape.radius * shape.radius;
}

}  // namespace engine
