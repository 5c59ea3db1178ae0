#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

class GameObject;
class TypeRegistry;

// A surface that UI elements are drawn on. A canvas with no canvas above it is a root canvas: it covers the
// screen, scaled from its reference resolution so that its own size is the reference size stretched to the
// screen's aspect (the reference always fits: one side matches it, the other is larger). Root canvases,
// and nested ones that override sorting, draw in order of their sorting order; within a canvas later
// siblings are drawn over earlier ones. A root canvas follows the screen in the layout pass.
class Canvas : public Component, public LayoutElement {
 public:
  int sortingOrder = 0;
  Vector2 referenceResolution{1080, 1920};

  // Whether a nested canvas draws in its own place in the sorting order instead of inside its parent.
  bool overrideSorting() const { return _overrideSorting; }
  void SetOverrideSorting(bool overrideSorting);

  void Awake() override;
  void OnDestroy() override { LeaveLayout(); }
  void UpdateLayout() override;

  bool isRootCanvas() const;
  // The top-most canvas above (or at) this one.
  Canvas& rootCanvas();
  // Screen pixels per canvas unit.
  float scaleFactor() const;

  // Sizes a root canvas to a screen of `width` × `height` pixels; nested canvases are left alone.
  void FitToScreen(int width, int height);

  // The nearest canvas at or above `object`, or null.
  static Canvas* NearestCanvas(const GameObject& object);

  static void RegisterType(TypeRegistry& registry);

 private:
  bool _overrideSorting = false;
};

}  // namespace engine
