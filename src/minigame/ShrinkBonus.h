#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"

namespace engine {
class TypeRegistry;
}

// A pickup used up on contact that takes `segmentsToRemove` segments off the snake (all or none).
class ShrinkBonus : public engine::Component, public engine::ITriggerEnter2DHandler {
 public:
  std::int32_t segmentsToRemove = 3;

  void OnTriggerEnter2D(engine::Collider2D& other) override;

  static void RegisterType(engine::TypeRegistry& registry);
};
