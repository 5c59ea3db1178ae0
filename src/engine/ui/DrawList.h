#pragma once

#include <optional>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class RectTransform;
class Scene;

// The visible graphics of a scene in drawing order (a graphic that its masks hide whole, or that is culled, is
// left out), bottom first:
// canvases (root ones, and nested ones that override sorting) by sorting order, ties in hierarchy order; inside a
// canvas parents before children and later siblings over earlier ones. Drawing walks it forwards, touches backwards.
struct DrawItem {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;    // the root or sorting canvas the graphic is drawn with
  Rect worldRect;              // screen pixels from the bottom-left
  std::optional<Rect> clip;    // intersection of the masks above it, in screen pixels
  float alpha = 1;             // product of the canvas groups above it
  bool blocksRaycasts = true;  // every canvas group above it lets touches through to its graphics
};

// What the draw list is made of as far as the hierarchy decides it: which graphics, on which canvases,
// under which canvas groups and masks. The values (rectangles, sorting orders, the groups' settings) are
// read when the list is resolved, so an order stays right while things move, fade or re-sort; it is out of
// date once the scene's structure version moves. It points into the scene without owning anything.
class DrawOrder {
 public:
  static DrawOrder Of(const Scene& scene);

  std::vector<DrawItem> Resolve() const;
  // The top-most raycast-target graphic under `position` whose canvas groups let touches reach it, or null.
  Graphic* HitTest(Vector2 position) const;

 private:
  friend class DrawOrderWalker;

  struct Group {
    CanvasGroup* group;
    int parent;  // the group in effect above it, or -1
  };
  struct Mask {
    RectTransform* rect;
    int parent;  // the mask above it, or -1
  };
  struct Entry {
    GameObject* object;
    Graphic* graphic;
    RectTransform* rect;
    int group;  // the innermost group above it, or -1
    int mask;   // the innermost mask above it, or -1
  };
  struct Layer {
    Canvas* canvas;
    std::vector<Entry> entries;
  };
  struct GroupState {
    float alpha = 1;
    bool blocksRaycasts = true;
  };

  // Parents come before their children in both lists, so each is worked out in one pass.
  std::vector<GroupState> ResolveGroups() const;
  std::vector<Rect> ResolveMasks() const;
  // Layers by sorting order, ties in hierarchy order.
  std::vector<const Layer*> SortedLayers() const;

  std::vector<Group> _groups;
  std::vector<Mask> _masks;
  std::vector<Layer> _layers;
};

std::vector<DrawItem> BuildDrawList(const Scene& scene);

}  // namespace engine
