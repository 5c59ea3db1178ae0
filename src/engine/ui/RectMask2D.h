#pragma once

#include "engine/core/Component.h"

namespace engine {

class TypeRegistry;

// Clips the drawing and the touches of everything below its object to the object's rectangle.
class RectMask2D : public Component {
 public:
  static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
