#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"

namespace engine {

class TypeRegistry;

// Shows a sprite in the world, centred on its object and `size` world units large (times the object's
// scale), tinted by its colour; a camera view draws it. Higher sorting orders are drawn over lower ones,
// ties in hierarchy order. Without a sprite it fills its area with the colour; a tiled one repeats its
// sprite once per world unit instead of stretching it (a wall of bricks, a floor of cells).
class SpriteRenderer : public Component {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color;
  Vector2 size{1, 1};
  std::int32_t sortingOrder = 0;
  bool tiled = false;

  static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
