#include "engine/physics/PhysicsSystem.h"

#include "engine/app/Engine.h"

namespace engine {

PhysicsSystem::PhysicsSystem(Engine& engine) : _hook(engine.AddPhaseHook(FramePhase::Physics, [this] { Step(); })) {}

void PhysicsSystem::Step() {
  // No colliders exist yet, so there are no contacts to find.
}

}  // namespace engine
