/*
 * Stateless helpers that read, re-pivot, copy and look up UI rectangles. The pivot change relies
 * on GetAnchoredPositionWithPivot for the quantity it keeps constant, and the list of children
 * relies on GetChildRect for its checks, so a change to either helper reaches its caller too.
 */
#include "widgets/RectTransformExtensions.h"

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/GameObject.h"

namespace Assets::Scripts::Extensions::RectTransformExtensions {

engine::Vector2 GetAnchoredPositionWithPivot(const engine::RectTransform& transform) {
  const engine::Vector2 anchored = transform.anchoredPosition();
  return {transform.sizeDelta.x * transform.pivot.x - anchored.x,
          transform.sizeDelta.y * transform.pivot.y - anchored.y};
}

void SetPivotWithSamePosition(engine::RectTransform& transform, engine::Vector2 newPivot) {
  // Must be taken before the pivot changes, as it depends on the old one. For width 200, pivot 0
  // and anchored x 10 it is -10; a new pivot of 0.5 then gives 100 + 10 = 110, which leaves the
  // left edge at 10.
  const engine::Vector2 p = GetAnchoredPositionWithPivot(transform);
  const engine::Vector2 s = transform.sizeDelta;
  transform.pivot = newPivot;
  transform.SetAnchoredPosition({newPivot.x * s.x - p.x, newPivot.y * s.y - p.y});
}

void CopySizeAndPosition(engine::RectTransform& to, const engine::RectTransform& from) {
  to.anchorMin = from.anchorMin;
  to.anchorMax = from.anchorMax;
  to.SetAnchoredPosition(from.anchoredPosition());
  to.pivot = from.pivot;
  const engine::Rect source = from.rect();
  // The size comes after the anchors because it is fitted to them. It is taken from the source's
  // actual rectangle, not its size delta, which depends on the parent's size when the anchors are
  // apart.
  to.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, source.width);
  to.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, source.height);
}

engine::Vector2 GetSizeWithCurrentAnchors(const engine::RectTransform& transform) {
  const engine::Rect rect = transform.rect();
  return {rect.xMax() - rect.xMin(), rect.yMax() - rect.yMin()};
}

std::shared_ptr<engine::RectTransform> GetChildRect(const engine::RectTransform& transform, int index) {
  const auto& children = transform.gameObject().children();
  // The sign is tested first, since a negative index cast to an unsigned type would become a huge
  // one.
  if (index < 0 || static_cast<std::size_t>(index) >= children.size())
    throw std::out_of_range("Child index " + std::to_string(index) + " is out of range: '" +
                            transform.gameObject().name() + "' has " + std::to_string(children.size()) + " children");
  auto& child = children[static_cast<std::size_t>(index)]->transform();
  auto* rect = dynamic_cast<engine::RectTransform*>(&child);
  if (rect == nullptr) throw std::bad_cast();
  // The dynamic cast above has proved the type, so a static one is enough here; the caller
  // receives shared ownership of the child's rectangle.
  return std::static_pointer_cast<engine::RectTransform>(rect->shared_from_this());
}

std::vector<std::shared_ptr<engine::RectTransform>> GetChildsRect(const engine::RectTransform& transform) {
  std::vector<std::shared_ptr<engine::RectTransform>> rects;
  const auto count = static_cast<int>(transform.gameObject().children().size());
  // Keeps the order of the children; a single child without a UI rectangle makes the whole call
  // throw, and no children give an empty list.
  for (int i = 0; i < count; ++i) rects.push_back(GetChildRect(transform, i));
  return rects;
}

std::array<engine::Vector3, 4> GetWorldCorners(const engine::RectTransform& transform) {
  return transform.GetWorldCorners();
}

}  // namespace Assets::Scripts::Extensions::RectTransformExtensions
