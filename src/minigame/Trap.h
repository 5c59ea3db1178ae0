#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"

namespace engine {
class TypeRegistry;
}

// A hazard that stays: touching it ends the round, unless a shield takes the hit.
class Trap : public engine::Component, public engine::ITriggerEnter2DHandler {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  static void RegisterType(engine::TypeRegistry& registry);
};
