#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;
class TypeRegistry;

// A scroll view: dragging anywhere on it moves its content with the finger, horizontally and/or
// vertically, and the content is seen through its viewport (give the viewport a RectMask2D to clip).
// It has no inertia and no elastic edges: where a drag leaves the content, it stays (a swipe controller
// beside it decides the rest).
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = false;

  void OnBeginDrag(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;
  void OnEndDrag(const PointerEventData& eventData) override;

  bool isDragging() const { return _dragging; }

  static void RegisterType(TypeRegistry& registry);

 private:
  Vector2 PointerInContentParent(Vector2 screen) const;

  Vector2 _contentStart;
  Vector2 _pointerStart;
  bool _dragging = false;
};

}  // namespace engine
