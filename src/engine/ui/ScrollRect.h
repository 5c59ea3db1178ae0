#pragma once

#include <array>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/names/EnumTraits.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;
class TypeRegistry;

// How far the content may move past its viewport's edges.
enum class ScrollMovementType {
  Unrestricted,  // anywhere: where a drag leaves it, it stays
  Elastic,       // past an edge only against a growing pull, and springs back once let go
  Clamped,       // never past an edge
};

template <>
struct EnumTraits<ScrollMovementType> {
  static constexpr std::array members = {std::pair{"Unrestricted", ScrollMovementType::Unrestricted},
                                         std::pair{"Elastic", ScrollMovementType::Elastic},
                                         std::pair{"Clamped", ScrollMovementType::Clamped}};
};

// A scroll view: dragging anywhere on it, or turning the mouse wheel over it, moves its content,
// horizontally and/or vertically, and the content is seen through its viewport (give the viewport a
// RectMask2D to clip). With inertia the content glides on after a drag, slowing by decelerationRate each
// second; an elastic one pulled past an edge springs back in about `elasticity` seconds. Content shorter
// than the viewport rests at its top or left edge. Moves on unscaled time. A child of the content not laid
// out yet stands at the content's origin, inside the view, so it is drawn until culling knows better. By default it has
// neither: a swipe controller beside it decides the rest.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = false;
  ScrollMovementType movementType = ScrollMovementType::Unrestricted;
  float elasticity = 0.1f;
  bool inertia = false;
  float decelerationRate = 0.135f;
  // Content units one step of the wheel moves.
  float scrollSensitivity = 1;
  // Culls the content's children that lie wholly outside the viewport, each frame, so a long list costs
  // what its visible items do. For content that only the scroll view moves.
  bool cullContent = false;

  void OnBeginDrag(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;
  void OnEndDrag(const PointerEventData& eventData) override;
  void OnScroll(const PointerEventData& eventData) override;
  void Update() override;

  bool isDragging() const { return _dragging; }
  // Content units a second, in the content's parent.
  Vector2 velocity() const { return _velocity; }
  void StopMovement() { _velocity = {}; }
  // Stops the content and brings its top edge (and left edge, when it scrolls horizontally) to the
  // viewport's: where a fresh list begins.
  void MoveContentToStart();
  // Stops the content and brings its bottom edge (and right edge) to the viewport's, as far as it reaches.
  void MoveContentToEnd();
  // Moves the content by `pages` heights of the viewport towards its end (back for negative), stopping at the
  // edges.
  void ScrollPages(float pages);
  // Moves the content the least that shows all of `screenArea` (its top-left part when it is larger than the
  // viewport), stopping at the edges.
  void ScrollIntoView(const Rect& screenArea);
  // The viewport's rectangle on the screen.
  Rect ViewOnScreen() const;
  // What the viewport shows, in the content's own space, where each child's rectangle is its own one moved
  // by its position.
  Rect ViewInContent() const;

  static void RegisterType(TypeRegistry& registry);

 private:
  Vector2 PointerInContentParent(Vector2 screen) const;
  // The move that would bring the content, shifted by `delta`, back inside the viewport's edges; zero
  // while it is inside. In the content's parent.
  Vector2 CalculateOffset(Vector2 delta) const;
  Rect ViewBounds() const;
  const RectTransform* View() const;
  void SetContentPosition(Vector2 position);
  // `position` for the content, moved back inside the edges unless the content is unrestricted.
  Vector2 WithinEdges(Vector2 position) const;
  // Moves the content by `delta` in its parent, never past the edges unless it is unrestricted, and stops it.
  void MoveContentBy(Vector2 delta);
  void CullContent();

  Vector2 _contentStart;
  Vector2 _pointerStart;
  Vector2 _velocity;
  Vector2 _previousPosition;
  bool _dragging = false;
};

}  // namespace engine
