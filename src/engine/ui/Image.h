#pragma once

#include <array>
#include <memory>
#include <utility>

#include "engine/names/EnumTraits.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// How much of an image is drawn: all of it, or a pie slice growing clockwise from the top of its centre.
enum class FillMethod { None, Radial360 };

template <>
struct EnumTraits<FillMethod> {
  static constexpr std::array members = {std::pair{"None", FillMethod::None},
                                         std::pair{"Radial360", FillMethod::Radial360}};
};

// Shows a sprite stretched over its rectangle (nine-sliced when the sprite has a border), tinted by its
// colour; without a sprite it fills the rectangle with the colour. With preserveAspect the sprite keeps
// its proportions, centred in the rectangle. A radial fill shows fillAmount (0 to 1) of a full turn of the
// sprite stretched whole, without its slices: a progress ring.
class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  bool preserveAspect = false;
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;

  // Where the sprite is drawn, in the rectangle's local coordinates.
  Rect drawRect() const;

  static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
