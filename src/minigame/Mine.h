#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"

namespace engine {
class TypeRegistry;
}

// A hazard used up on contact: it takes `damage` segments off the snake (all or none) and explodes.
class Mine : public engine::Component, public engine::ITriggerEnter2DHandler {
 public:
  std::int32_t damage = 2;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  // Destroys the mine.
  void Explode();

  static void RegisterType(engine::TypeRegistry& registry);
};
