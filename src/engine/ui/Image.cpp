/*
 * Works out where a sprite is drawn and registers an image's fields, those inherited from Graphic
 * included.
 */
#include "engine/ui/Image.h"

#include "engine/content/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Rect Image::drawRect() const {
  const Rect area = rectTransform().rect();
  // A side of zero or less gives no usable proportions and could divide by zero below.
  if (!preserveAspect || !sprite || sprite->rect().width <= 0 || sprite->rect().height <= 0 || area.width <= 0 ||
      area.height <= 0)
    return area;
  const float spriteAspect = sprite->rect().width / sprite->rect().height;
  float width = area.width;
  float height = area.width / spriteAspect;
  // Full width is tried first: a 2:1 sprite in a 100 by 40 area would be 50 high, so it becomes 80
  // by 40, starting 10 in from the left.
  if (height > area.height) {
    height = area.height;
    width = area.height * spriteAspect;
  }
  return {area.x + (area.width - width) / 2, area.y + (area.height - height) / 2, width, height};
}

void Image::RegisterType(TypeRegistry& registry) {
  registry.RegisterComponent<Image>("Image")
      .Field("color", &Image::color)
      .Field("raycastTarget", &Image::raycastTarget)
      .Field("sprite", &Image::sprite)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillAmount", &Image::fillAmount);
}

}  // namespace engine
