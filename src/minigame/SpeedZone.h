#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"
#include "engine/time/TimeTypes.h"

namespace engine {
class TypeRegistry;
}

// An area that stays: entering it sets the snake's step interval to `newSpeed` for `effectDuration`.
class SpeedZone : public engine::Component, public engine::ITriggerEnter2DHandler {
 public:
  engine::Seconds newSpeed{0.1};
  engine::Seconds effectDuration{5};

  void OnTriggerEnter2D(engine::Collider2D& other) override;

  static void RegisterType(engine::TypeRegistry& registry);
};
