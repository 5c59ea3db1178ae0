#pragma once

#include <array>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

class TypeRegistry;

// The transform of a UI element: a rectangle placed by anchors (fractions of the parent's rectangle) and
// a pivot (a fraction of its own rectangle), with its size given as the difference to the anchored area.
//
// The anchored position (the pivot's offset from the anchor reference point) is what the layout keeps
// when the parent, the anchors or the pivot change, as the usual anchor model does. The inherited
// localPosition (the pivot relative to the parent's pivot) stays the public truth for code that moves
// objects by position (tweens, page slides): a direct write to it is seen at the next query and turned
// into the matching anchored position. An element left at localPosition zero in content is placed by its
// anchoredPosition instead.
class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal, Vertical };

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};

  RectTransform() = default;
  RectTransform(const RectTransform& other) = default;

  // The parent's rectangle transform, or null when the parent is a plain transform or there is none.
  RectTransform* parentRect() const;

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);
  // The rectangle in its own local coordinates (origin at the pivot).
  Rect rect() const;
  // The lower-left and upper-right corners relative to their anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 offset);
  void SetOffsetMax(Vector2 offset);
  // Sets the size along one axis, keeping the anchors and the anchored position.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Bottom-left, top-left, top-right, bottom-right, in world space.
  std::array<Vector3, 4> GetWorldCorners() const;
  // The world-space rectangle (the scene has no rotation, so it is axis-aligned).
  Rect worldRect() const;

  // Brings localPosition and the anchored position into agreement with the current layout of the
  // ancestors; queries do this themselves, the UI system does it for a whole canvas once a frame.
  void SyncLayout() const;

  // For a layout placing many children of one parent, given that parent's rectangle instead of walking up
  // to it for each child: this one's rectangle, and a move of its pivot to `position` in the parent's space
  // (as a direct move followed by SyncLayout).
  Rect RectWithin(const Rect& parentRectangle) const;
  void PlaceWithin(const Rect& parentRectangle, Vector2 position);

  static void RegisterType(TypeRegistry& registry);

 private:
  Vector2 AnchorReference() const;
  Vector2 AnchorReferenceWithin(const Rect& parentRectangle) const;

  // The localPosition as of the last agreement; a different value means someone moved the object directly.
  Vector2 _anchoredPosition;
  mutable Vector3 _syncedLocalPosition;
  mutable bool _synced = false;
};

}  // namespace engine
