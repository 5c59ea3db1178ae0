#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"

namespace Assets::Scripts::Extensions {

// Operations on UI rectangles, each taking the rectangle first.
namespace RectTransformExtensions {

// (size delta × pivot − anchored position), per axis.
engine::Vector2 GetAnchoredPositionWithPivot(const engine::RectTransform& transform);
// Changes the pivot without moving the rectangle.
void SetPivotWithSamePosition(engine::RectTransform& transform, engine::Vector2 newPivot);
// Gives `to` the anchors, anchored position, pivot and rectangle size of `from`; exact when both parents
// have the same size.
void CopySizeAndPosition(engine::RectTransform& to, const engine::RectTransform& from);
// The rectangle's present width and height.
engine::Vector2 GetSizeWithCurrentAnchors(const engine::RectTransform& transform);
// The child at `index` as a UI rectangle: std::out_of_range outside the children, std::bad_cast for a
// child without one.
std::shared_ptr<engine::RectTransform> GetChildRect(const engine::RectTransform& transform, int index);
std::vector<std::shared_ptr<engine::RectTransform>> GetChildsRect(const engine::RectTransform& transform);
// A new array of the world corners: bottom-left, top-left, top-right, bottom-right.
std::array<engine::Vector3, 4> GetWorldCorners(const engine::RectTransform& transform);

}  // namespace RectTransformExtensions

}  // namespace Assets::Scripts::Extensions
