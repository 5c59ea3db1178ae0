/*
 * Computes rectangles from anchors, pivot and size, and keeps localPosition, which outside code
 * may write, in step with _anchoredPosition. Sizes resolve recursively through parentRect(); where
 * that is null, the parent counts as an empty rectangle at the origin. SyncLayout picks the
 * position that wins by comparing localPosition with the copy saved at the last agreement, so a
 * method that sets either position must refresh that copy.
 */
#include "engine/ui/RectTransform.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
Vector2 Multiply(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

RectTransform* RectTransform::parentRect() const {
  Transform* up = parent();
  return up != nullptr ? dynamic_cast<RectTransform*>(up) : nullptr;
}

Vector2 RectTransform::AnchorReference() const {
  const RectTransform* up = parentRect();
  return AnchorReferenceWithin(up != nullptr ? up->rect() : Rect{});
}

// The pivot picks a point between the two anchor points: if the parent spans x -100 to 100,
// anchors 0 and 1 with pivot 0.25 give -50.
Vector2 RectTransform::AnchorReferenceWithin(const Rect& parentRectangle) const {
  const Vector2 minPoint = parentRectangle.min() + Multiply(anchorMin, parentRectangle.size());
  const Vector2 maxPoint = parentRectangle.min() + Multiply(anchorMax, parentRectangle.size());
  return Lerp(minPoint, maxPoint, pivot);
}

void RectTransform::SyncLayout() const {
  auto& self = const_cast<RectTransform&>(*this);
  const Vector2 reference = AnchorReference();
  // Before the first sync there is no saved copy, so a nonzero localPosition counts as a direct
  // move.
  const bool movedDirectly = _synced ? !(localPosition == _syncedLocalPosition) : !(localPosition == Vector3{});
  if (movedDirectly) {
    self._anchoredPosition = Vector2{localPosition.x, localPosition.y} - reference;
  } else {
    self.localPosition.x = reference.x + _anchoredPosition.x;
    self.localPosition.y = reference.y + _anchoredPosition.y;
  }
  _syncedLocalPosition = localPosition;
  _synced = true;
}

Vector2 RectTransform::anchoredPosition() const {
  SyncLayout();
  return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  // This sync also sets _synced. Without it, a nonzero localPosition on a new element would pass
  // for a direct move in the second sync and replace the position given here.
  SyncLayout();
  _anchoredPosition = position;
  _syncedLocalPosition = localPosition;  // the layout, not a direct move, decides the new localPosition
  SyncLayout();
}

Rect RectTransform::rect() const {
  const RectTransform* up = parentRect();
  return RectWithin(up != nullptr ? up->rect() : Rect{});
}

Rect RectTransform::RectWithin(const Rect& parentRectangle) const {
  // Anchors 0 to 1 in a parent 300 wide with sizeDelta -20 give 280, and pivot 0.5 puts the left
  // edge at -140.
  const Vector2 size = Multiply(anchorMax - anchorMin, parentRectangle.size()) + sizeDelta;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// Writes both positions and the saved copy, so the next sync sees no direct move. The rectangle
// must be the parent's current one, or that sync would shift the element.
void RectTransform::PlaceWithin(const Rect& parentRectangle, Vector2 position) {
  localPosition.x = position.x;
  localPosition.y = position.y;
  _anchoredPosition = position - AnchorReferenceWithin(parentRectangle);
  _syncedLocalPosition = localPosition;
  _synced = true;
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Multiply(sizeDelta, pivot); }

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Multiply(sizeDelta, Vector2{1 - pivot.x, 1 - pivot.y});
}

// Keeps the upper-right corner where it is: with pivot 0.5, raising the minimum by 10 shrinks the
// size by 10 and moves the pivot by 5.
void RectTransform::SetOffsetMin(Vector2 offset) {
  const Vector2 change = offset - offsetMin();
  const Vector2 position = anchoredPosition();
  sizeDelta = sizeDelta - change;
  SetAnchoredPosition(position + Multiply(change, Vector2{1 - pivot.x, 1 - pivot.y}));
}

void RectTransform::SetOffsetMax(Vector2 offset) {
  const Vector2 change = offset - offsetMax();
  const Vector2 position = anchoredPosition();
  sizeDelta = sizeDelta + change;
  // The pivot moves by its share of the growth, which holds the lower-left corner; at pivot 0 it
  // stays put.
  SetAnchoredPosition(position + Multiply(change, pivot));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const Vector2 position = anchoredPosition();
  const RectTransform* up = parentRect();
  const Vector2 parentSize = up != nullptr ? up->rect().size() : Vector2{};
  // Solves RectWithin for sizeDelta: a width of 500 with anchors 0 to 1 in a parent 300 wide needs
  // 200.
  if (axis == Axis::Horizontal)
    sizeDelta.x = size - (anchorMax.x - anchorMin.x) * parentSize.x;
  else
    sizeDelta.y = size - (anchorMax.y - anchorMin.y) * parentSize.y;
  SetAnchoredPosition(position);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  // Ancestors may hold outdated positions too. The order is free, since a sync reads the parent's
  // rect(), which does not depend on its position.
  for (const RectTransform* node = this; node != nullptr; node = node->parentRect()) node->SyncLayout();
  const Rect local = rect();
  return {TransformPoint({local.xMin(), local.yMin(), 0}), TransformPoint({local.xMin(), local.yMax(), 0}),
          TransformPoint({local.xMax(), local.yMax(), 0}), TransformPoint({local.xMax(), local.yMin(), 0})};
}

Rect RectTransform::worldRect() const {
  const auto corners = GetWorldCorners();
  // Two opposite corners are enough; min and max put them in order when a negative scale mirrors
  // the element.
  return Rect::MinMax(std::min(corners[0].x, corners[2].x), std::min(corners[0].y, corners[2].y),
                      std::max(corners[0].x, corners[2].x), std::max(corners[0].y, corners[2].y));
}

// The anchored position is registered as the bare field, without a sync, so the first sync
// afterwards chooses between it and localPosition.
void RectTransform::RegisterType(TypeRegistry& registry) {
  registry.RegisterComponent<RectTransform>("RectTransform")
      .Field("localPosition", &RectTransform::localPosition)
      .Field("localScale", &RectTransform::localScale)
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Field("anchoredPosition", &RectTransform::_anchoredPosition);
}

}  // namespace engine
