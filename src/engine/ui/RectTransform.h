#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace engine {

// The transform of a UI element: a rectangle placed by anchors (fractions of the parent's rectangle) and
// a pivot, with its size given as the difference to the anchored area.
class RectTransform : public Transform {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};
};

}  // namespace engine
