#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Shows a sprite stretched over its rectangle (nine-sliced when the sprite has a border), tinted by its
// colour; without a sprite it fills the rectangle with the colour. With preserveAspect the sprite keeps
// its proportions, centred in the rectangle.
class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  bool preserveAspect = false;

  // Where the sprite is drawn, in the rectangle's local coordinates.
  Rect drawRect() const;

  static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
