/*
 * Asks SnakeController whether the touching collider is a snake's; other colliders are ignored.
 */
#include "minigame/Trap.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/diagnostics/Log.h"
#include "minigame/SnakeController.h"

void Trap::OnTriggerEnter2D(engine::Collider2D& other) {
  const auto snake = SnakeController::Touching(other);
  if (!snake) return;
  // Asked before anything ends, since a hit the snake absorbs must leave the round running.
  if (snake->TryAbsorbHit()) return;
  engine::Log::Info("Snake hit a trap! Game Over");
  snake->EndRound();
}

void Trap::RegisterType(engine::TypeRegistry& registry) { registry.RegisterComponent<Trap>("Trap"); }
