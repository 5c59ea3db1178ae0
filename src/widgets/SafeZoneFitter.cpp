/*
 * Converts the safe area into anchor fractions by dividing its edges by the screen's width and
 * height. Nothing here runs after Start, so a later change of the safe area is not followed.
 */
#include "widgets/SafeZoneFitter.h"

#include <stdexcept>

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

void SafeZoneFitter::Start() {
  auto rect = gameObject().GetComponent<engine::RectTransform>();
  if (!rect) throw std::logic_error("SafeZoneFitter on '" + gameObject().name() + "' needs a RectTransform");
  const engine::Screen& screen = engine().screen();
  const engine::Rect safe = screen.safeArea();
  const auto w = static_cast<float>(screen.width());
  const auto h = static_cast<float>(screen.height());
  // On a 1000 by 2000 screen, a safe area from y 100 with height 1800 gives vertical anchors 0.05
  // and 0.95.
  rect->anchorMin = {safe.x / w, safe.y / h};
  rect->anchorMax = {(safe.x + safe.width) / w, (safe.y + safe.height) / h};
}

void SafeZoneFitter::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<SafeZoneFitter>("SafeZoneFitter");
}
