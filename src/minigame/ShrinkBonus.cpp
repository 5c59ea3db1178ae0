/*
 * Shortens the snake that touches the pickup, then destroys the pickup.
 */
#include "minigame/ShrinkBonus.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "minigame/SnakeController.h"

void ShrinkBonus::OnTriggerEnter2D(engine::Collider2D& other) {
  const auto snake = SnakeController::Touching(other);
  if (!snake) return;
  // With the default of 3, a head with three body segments stays as it is; one with four loses
  // three.
  snake->Shrink(segmentsToRemove);
  engine::Destroy(gameObject());
}

void ShrinkBonus::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<ShrinkBonus>("ShrinkBonus").Field("segmentsToRemove", &ShrinkBonus::segmentsToRemove);
}
