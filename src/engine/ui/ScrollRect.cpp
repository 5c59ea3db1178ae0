#include "engine/ui/ScrollRect.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Vector2 ScrollRect::PointerInContentParent(Vector2 screen) const {
  const Transform* parent = content->parent();
  const Vector3 local =
      parent != nullptr ? parent->InverseTransformPoint({screen.x, screen.y, 0}) : Vector3{screen.x, screen.y, 0};
  return {local.x, local.y};
}

void ScrollRect::OnBeginDrag(const PointerEventData& eventData) {
  if (!content) return;
  _dragging = true;
  _contentStart = content->anchoredPosition();
  _pointerStart = PointerInContentParent(eventData.position);
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
  if (!_dragging || !content) return;
  const Vector2 moved = PointerInContentParent(eventData.position) - _pointerStart;
  Vector2 position = _contentStart;
  if (horizontal) position.x += moved.x;
  if (vertical) position.y += moved.y;
  content->SetAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { _dragging = false; }

void ScrollRect::RegisterType(TypeRegistry& registry) {
  registry.RegisterComponent<ScrollRect>("ScrollRect")
      .Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical);
}

}  // namespace engine
