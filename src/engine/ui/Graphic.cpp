/*
 * Finds the rectangle a graphic is drawn in, throwing when there is none, and multiplies its
 * colour by the tint channel by channel, so neither overwrites the other.
 */
#include "engine/ui/Graphic.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::rectTransform() const {
  auto* rect = dynamic_cast<RectTransform*>(&transform());
  if (rect == nullptr) throw std::logic_error("The graphic on '" + gameObject().name() + "' needs a RectTransform");
  return *rect;
}

Color Graphic::drawColor() const {
  return {color.r * _stateTint.r, color.g * _stateTint.g, color.b * _stateTint.b, color.a * _stateTint.a};
}

}  // namespace engine
