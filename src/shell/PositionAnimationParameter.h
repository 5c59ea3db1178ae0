#pragma once

#include "engine/math/Vector.h"

namespace engine {
class TypeRegistry;
}

// Where a page starts and ends one move, in units of the canvas size: x × width, y × height.
struct PositionAnimationParameter {
  engine::Vector2 AnimationStartPosition;
  engine::Vector2 AnimationEndPosition;

  static void RegisterType(engine::TypeRegistry& registry);
};
