/*
 * Fits root canvases to the screen and finds the canvas an object belongs to. Awake lays the
 * canvas out before joining the layout, so its size is right from the start; both that call and
 * later ones go through UpdateLayout to FitToScreen, which leaves nested canvases alone. A nested
 * canvas takes its scale factor from its root.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {

void Canvas::Awake() {
  UpdateLayout();
  JoinLayout(*this);
}

void Canvas::UpdateLayout() {
  const Screen& screen = services().Get<Screen>();
  FitToScreen(screen.width(), screen.height());
}

void Canvas::SetOverrideSorting(bool overrideSorting) {
  if (overrideSorting == _overrideSorting) return;
  _overrideSorting = overrideSorting;
  // Which canvases draw on their own is part of the touch order worked out from the hierarchy.
  if (Scene* scene = gameObject().scene()) scene->NoteStructureChanged();
}

Canvas* Canvas::NearestCanvas(const GameObject& object) {
  for (const GameObject* node = &object; node != nullptr; node = node->parent())
    if (auto canvas = node->GetComponent<Canvas>()) return canvas.get();
  return nullptr;
}

bool Canvas::isRootCanvas() const {
  // The search starts at the parent, because from this object it would find this very canvas.
  const GameObject* up = gameObject().parent();
  return up == nullptr || NearestCanvas(*up) == nullptr;
}

Canvas& Canvas::rootCanvas() {
  // While a canvas is not a root it has a parent with a canvas at or above it, so neither pointer
  // in the loop can be null.
  Canvas* root = this;
  while (!root->isRootCanvas()) root = NearestCanvas(*root->gameObject().parent());
  return *root;
}

float Canvas::scaleFactor() const {
  if (!isRootCanvas()) return const_cast<Canvas*>(this)->rootCanvas().scaleFactor();
  return transform().localScale.x;
}

void Canvas::FitToScreen(int width, int height) {
  if (!isRootCanvas()) return;
  auto* rect = dynamic_cast<RectTransform*>(&transform());
  if (rect == nullptr || referenceResolution.x <= 0 || referenceResolution.y <= 0) return;
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  // The smaller ratio lets the whole reference fit. A 540 × 1200 screen with a 1080 × 1920
  // reference gives min(0.5, 0.625) = 0.5, and so a canvas of 1080 × 2400 units.
  const float scale = std::min(w / referenceResolution.x, h / referenceResolution.y);
  rect->pivot = {0.5f, 0.5f};
  rect->sizeDelta = {w / scale, h / scale};
  rect->localScale = {scale, scale, 1};
  // World space is screen pixels from the bottom-left corner, so the centre of the screen is the pivot.
  rect->localPosition = {w / 2, h / 2, 0};
}

void Canvas::RegisterType(TypeRegistry& registry) {
  registry.RegisterComponent<Canvas>("Canvas")
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("overrideSorting", &Canvas::_overrideSorting)
      .Field("referenceResolution", &Canvas::referenceResolution);
}

}  // namespace engine
