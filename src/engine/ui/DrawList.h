#pragma once

#include <optional>
#include <vector>

#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class Graphic;
class Scene;

// The visible graphics of a scene in drawing order, bottom first: canvases (root ones, and nested ones
// that override sorting) by sorting order, ties in hierarchy order; inside a canvas parents before
// children and later siblings over earlier ones. Drawing walks it forwards, touches backwards.
struct DrawItem {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;       // the root or sorting canvas the graphic is drawn with
  Rect worldRect;                 // screen pixels from the bottom-left
  std::optional<Rect> clip;       // intersection of the masks above it, in screen pixels
  float alpha = 1;                // product of the canvas groups above it
  bool blocksRaycasts = true;     // every canvas group above it lets touches through to its graphics
};

std::vector<DrawItem> BuildDrawList(const Scene& scene);

}  // namespace engine
