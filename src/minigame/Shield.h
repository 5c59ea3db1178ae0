#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"
#include "engine/time/TimeTypes.h"

namespace engine {
class TypeRegistry;
}

// A pickup that stays: it shields the snake from one round-ending contact for `shieldDuration`.
class Shield : public engine::Component, public engine::ITriggerEnter2DHandler {
 public:
  engine::Seconds shieldDuration{5};

  void OnTriggerEnter2D(engine::Collider2D& other) override;

  static void RegisterType(engine::TypeRegistry& registry);
};
