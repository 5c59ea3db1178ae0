/*
 * Moves a content rectangle against a view by changing its anchored position. Edges are compared
 * in the space of the content's parent: the world corners of both are brought there, and
 * CalculateOffset gives the move that would put the content back inside. Drags, the wheel and the
 * direct moves set the position at once; Update then springs or glides content that is not held,
 * measures the speed of a drag from the position one update earlier, and culls last. Moves go
 * through SetContentPosition, which holds a switched-off axis still.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/time/GameClock.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Slower than this, in content units a second, the content has stopped.
constexpr float kRestingSpeed = 1;
// How fast the drag's velocity follows the finger: a share of the difference each second.
constexpr float kVelocityFollowRate = 10;

// How far content pulled `overStretching` past an edge actually moves: less and less the further it is
// pulled, never beyond the viewport's size.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  // The sign is taken off for the curve and put back after it. A pull of 100 over a view of 500
  // moves about 49.5.
  return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.f : 1.f);
}

// A critically damped spring from `current` to `target` that takes about `smoothTime` seconds, carrying
// its speed in `velocity` from one step to the next.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  // Keeps the division below finite when the time is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // Never past the target.
  if ((target - current > 0) == (result > target)) {
    // The speed is dropped as well, or the next step would start by carrying the value past the
    // target again.
    result = target;
    velocity = 0;
  }
  return result;
}

}  // namespace

// Uses the content without a check, as the helpers built on it do, so callers test for it first.
// Screen positions are taken as world positions at depth zero.
Vector2 ScrollRect::PointerInContentParent(Vector2 screen) const {
  const Transform* parent = content->parent();
  const Vector3 local =
      parent != nullptr ? parent->InverseTransformPoint({screen.x, screen.y, 0}) : Vector3{screen.x, screen.y, 0};
  return {local.x, local.y};
}

const RectTransform* ScrollRect::View() const {
  // Without a viewport the scroll view's own rectangle serves; the result is null if its transform
  // is not a rectangle either.
  return viewport ? viewport.Lock().get() : dynamic_cast<const RectTransform*>(&transform());
}

Rect ScrollRect::ViewBounds() const {
  const RectTransform* view = View();
  const Rect world = view != nullptr ? view->worldRect() : Rect{};
  const Vector2 min = PointerInContentParent(world.min());
  const Vector2 max = PointerInContentParent(world.max());
  return Rect::MinMax(min.x, min.y, max.x, max.y);
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  if (movementType == ScrollMovementType::Unrestricted) return {};
  const Rect view = ViewBounds();
  const Rect world = content->worldRect();
  // The shift is added to the corners only, so a move can be tried out before it is made.
  const Vector2 min = PointerInContentParent(world.min()) + delta;
  const Vector2 max = PointerInContentParent(world.max()) + delta;
  Vector2 offset;
  // With a view from 0 to 100 and content from -250 to 50, the right edge falls short and the
  // offset is +50. A switched-off axis keeps a zero offset.
  if (horizontal) {
    // Content narrower than the view rests at its left edge.
    if (max.x - min.x <= view.width || min.x > view.xMin())
      offset.x = view.xMin() - min.x;
    else if (max.x < view.xMax())
      offset.x = view.xMax() - max.x;
  }
  if (vertical) {
    // Content shorter than the view rests at its top edge.
    if (max.y - min.y <= view.height || max.y < view.yMax())
      offset.y = view.yMax() - max.y;
    else if (min.y > view.yMin())
      offset.y = view.yMin() - min.y;
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
  const Vector2 current = content->anchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position.x != current.x || position.y != current.y) content->SetAnchoredPosition(position);
}

void ScrollRect::MoveContentToStart() {
  if (!content) return;
  StopMovement();
  const Rect view = ViewBounds();
  const Rect world = content->worldRect();
  const Vector2 min = PointerInContentParent(world.min());
  const Vector2 max = PointerInContentParent(world.max());
  // The gap between the edges can be added to the anchored position as it is, since both are
  // measured in the parent's units.
  SetContentPosition(content->anchoredPosition() + Vector2{view.xMin() - min.x, view.yMax() - max.y});
  // Otherwise an Update during a drag would take this jump for movement of the finger.
  _previousPosition = content->anchoredPosition();
}

void ScrollRect::MoveContentToEnd() {
  if (!content) return;
  const Rect view = ViewBounds();
  const Rect world = content->worldRect();
  const Vector2 min = PointerInContentParent(world.min());
  const Vector2 max = PointerInContentParent(world.max());
  // Content shorter than the view would have its bottom edge lined up here, but the edge
  // correction then brings it back to the top, unless it is unrestricted.
  MoveContentBy({view.xMax() - max.x, view.yMin() - min.y});
}

void ScrollRect::ScrollPages(float pages) {
  if (!content) return;
  // Moving the content up shows what lies further down: half a page of a view 400 high moves it up
  // by 200.
  MoveContentBy({0, ViewBounds().height * pages});
}

void ScrollRect::ScrollIntoView(const Rect& screenArea) {
  if (!content) return;
  const Rect view = ViewBounds();
  const Vector2 min = PointerInContentParent(screenArea.min());
  const Vector2 max = PointerInContentParent(screenArea.max());
  // An area that sticks out on the far side is moved no further than its left or top edge allows.
  // With a view from 0 to 100 and an area from 50 to 250, the right edge asks for -150 but the
  // left one stops it at -50.
  Vector2 delta;
  if (min.x < view.xMin())
    delta.x = view.xMin() - min.x;
  else if (max.x > view.xMax())
    delta.x = std::max(view.xMax() - max.x, view.xMin() - min.x);
  if (max.y > view.yMax())
    delta.y = view.yMax() - max.y;
  else if (min.y < view.yMin())
    delta.y = std::min(view.yMin() - min.y, view.yMax() - max.y);
  MoveContentBy(delta);
}

Rect ScrollRect::ViewOnScreen() const {
  const RectTransform* view = View();
  return view != nullptr ? view->worldRect() : Rect{};
}

Vector2 ScrollRect::WithinEdges(Vector2 position) const {
  if (movementType == ScrollMovementType::Unrestricted) return position;
  // CalculateOffset counts from where the content stands now, so it is given the difference and
  // not the position.
  return position + CalculateOffset(position - content->anchoredPosition());
}

void ScrollRect::MoveContentBy(Vector2 delta) {
  StopMovement();
  SetContentPosition(WithinEdges(content->anchoredPosition() + delta));
  _previousPosition = content->anchoredPosition();
}

void ScrollRect::OnBeginDrag(const PointerEventData& eventData) {
  if (!content) return;
  _dragging = true;
  _velocity = {};
  _contentStart = content->anchoredPosition();
  // From where the finger went down, so the way it moved before the drag was told apart is not lost.
  _pointerStart = PointerInContentParent(eventData.pressPosition);
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
  if (!_dragging || !content) return;
  // Measured from the start of the drag rather than added up event by event, so the elastic pull
  // is applied once to the full distance and does not build on itself.
  const Vector2 moved = PointerInContentParent(eventData.position) - _pointerStart;
  Vector2 position = _contentStart + moved;
  const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
  // Back at the edge now, where a clamped content stays. An elastic one gets part of the way
  // returned below: 100 past the left edge of a 500 wide view is an offset of -100, and it ends
  // about 49.5 past.
  position = position + offset;
  if (movementType == ScrollMovementType::Elastic) {
    const Rect view = ViewBounds();
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
  }
  SetContentPosition(position);
}

// The velocity is kept, for Update to glide or spring on with.
void ScrollRect::OnEndDrag(const PointerEventData&) { _dragging = false; }

void ScrollRect::OnScroll(const PointerEventData& eventData) {
  if (!content) return;
  // The wheel turned away from the user brings the top of the content into view: the content moves down.
  Vector2 delta{eventData.scrollDelta.x, -eventData.scrollDelta.y};
  // When only one axis scrolls, the stronger wheel direction drives it, so a sideways wheel moves
  // a vertical list too: steps of 3 right and 1 up move the content up by 3 times the sensitivity.
  if (vertical && !horizontal) {
    if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  } else if (horizontal && !vertical) {
    if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  // A wheel has no finger to pull against: it stops at the edges.
  SetContentPosition(WithinEdges(content->anchoredPosition() + delta * scrollSensitivity));
}

void ScrollRect::Update() {
  if (!content) return;
  const float deltaTime = static_cast<float>(clock().unscaledDeltaTime().count());
  // The drag's speed is divided by this time further down.
  if (deltaTime <= 0) return;
  const Vector2 offset = CalculateOffset({});
  Vector2 position = content->anchoredPosition();
  // Content at rest inside its edges is not written to.
  if (!_dragging && (offset.x != 0 || offset.y != 0 || _velocity.x != 0 || _velocity.y != 0)) {
    for (int axis = 0; axis < 2; ++axis) {
      if (!(axis == 0 ? horizontal : vertical)) continue;
      float& coordinate = axis == 0 ? position.x : position.y;
      float& speed = axis == 0 ? _velocity.x : _velocity.y;
      const float over = axis == 0 ? offset.x : offset.y;
      if (movementType == ScrollMovementType::Elastic && over != 0) {
        // The target is the edge itself, and the speed left from a drag or glide carries over into
        // the spring.
        coordinate = SmoothDamp(coordinate, coordinate + over, speed, elasticity, deltaTime);
        if (std::abs(speed) < kRestingSpeed) speed = 0;
      } else if (inertia) {
        // Raised to the time passed, so the slowing does not depend on the frame rate: at 0.135, a
        // speed of 1000 is 135 after one second however many steps it took.
        speed *= std::pow(decelerationRate, deltaTime);
        if (std::abs(speed) < kRestingSpeed) speed = 0;
        coordinate += speed * deltaTime;
      } else {
        speed = 0;
      }
    }
    // The glide above may have gone past an edge in this very step.
    if (movementType == ScrollMovementType::Clamped)
      position = position + CalculateOffset(position - content->anchoredPosition());
    SetContentPosition(position);
  }
  const Vector2 now = content->anchoredPosition();
  if (_dragging && inertia) {
    const Vector2 dragVelocity = (now - _previousPosition) * (1 / deltaTime);
    // A frame of 0.02 seconds takes over a fifth of the difference, and one of 0.1 or longer all
    // of it. One uneven frame thus counts little, and a finger held still before letting go lets
    // the speed fade.
    const float follow = std::min(1.f, deltaTime * kVelocityFollowRate);
    _velocity = _velocity + (dragVelocity - _velocity) * follow;
  }
  // Kept up outside drags too, so the first frame of a drag measures only its own movement.
  _previousPosition = now;
  // After the move, so that children are judged by where they stand this frame.
  if (cullContent) CullContent();
}

Rect ScrollRect::ViewInContent() const {
  const RectTransform* view = View();
  if (view == nullptr || !content) return {};
  const Rect world = view->worldRect();
  const Vector3 a = content->InverseTransformPoint({world.xMin(), world.yMin(), 0});
  const Vector3 b = content->InverseTransformPoint({world.xMax(), world.yMax(), 0});
  // Sorted again, since a negative scale would swap the corners.
  return Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

void ScrollRect::CullContent() {
  // Without a view there is nothing to judge by, and the children keep the state they have.
  if (View() == nullptr) return;
  const Rect seen = ViewInContent();
  const Rect contentRect = content->rect();
  for (const auto& child : content->gameObject().children()) {
    const auto* rect = dynamic_cast<const RectTransform*>(&child->transform());
    if (rect == nullptr) continue;
    const Rect own = rect->RectWithin(contentRect);
    // The child's rectangle is relative to its pivot, so its position is added: one from (-50,
    // -20) at position (200, -300) starts at (150, -320) in the content's space.
    const Rect placed{own.x + rect->localPosition.x, own.y + rect->localPosition.y, own.width, own.height};
    child->SetCulled(!seen.Overlaps(placed));
  }
}

// The strings are the names the fields are registered under, separate from the members' own; the
// drag state and the velocity are not registered.
void ScrollRect::RegisterType(TypeRegistry& registry) {
  registry.RegisterComponent<ScrollRect>("ScrollRect")
      .Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
      .Field("cullContent", &ScrollRect::cullContent);
}

}  // namespace engine
