#pragma once

#include "engine/app/PhaseHooks.h"

namespace engine {

class Engine;

// The frame's physics phase, after tweens and before destroyed objects are swept: where contacts will be
// found and their begin and end callbacks sent. Nothing collides yet; the 2D and 3D physics step here.
class PhysicsSystem {
 public:
  explicit PhysicsSystem(Engine& engine);
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

 private:
  void Step();

  PhaseHook _hook;
};

}  // namespace engine
