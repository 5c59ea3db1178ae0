#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/ui/Graphic.h"

namespace engine {

class TypeRegistry;

// A 2D camera shown in a rectangle of the UI: the world's sprites (those outside every canvas) drawn with
// `center` in the middle of the rectangle, as large as lets an area of `viewSize` world units fit it whole.
// It is drawn in the UI's order, under what lies above it, clipped to its rectangle.
class CameraView2D : public Graphic {
 public:
  Vector2 center;
  Vector2 viewSize{10, 10};

  // Screen pixels per world unit in a view of `view` pixels.
  float PixelsPerUnit(const Rect& view) const;
  // The screen point (pixels from the bottom-left) at which `world` is shown in a view of `view` pixels.
  Vector2 WorldToScreen(Vector2 world, const Rect& view) const;

  static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
