/*
 * Maps world points to screen pixels with one scale for both axes, so the picture is not
 * stretched.
 */
#include "engine/ui/CameraView2D.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"

namespace engine {

float CameraView2D::PixelsPerUnit(const Rect& view) const {
  // With scale 0, WorldToScreen puts every point at the view's centre.
  if (viewSize.x <= 0 || viewSize.y <= 0) return 0;
  // A 1000 × 500 view of 10 × 10 units gives min(100, 50) = 50.
  return std::min(view.width / viewSize.x, view.height / viewSize.y);
}

Vector2 CameraView2D::WorldToScreen(Vector2 world, const Rect& view) const {
  return view.center() + (world - center) * PixelsPerUnit(view);
}

void CameraView2D::RegisterType(TypeRegistry& registry) {
  registry.RegisterComponent<CameraView2D>("CameraView2D")
      .Field("color", &CameraView2D::color)
      .Field("raycastTarget", &CameraView2D::raycastTarget)
      .Field("center", &CameraView2D::center)
      .Field("viewSize", &CameraView2D::viewSize);
}

}  // namespace engine
