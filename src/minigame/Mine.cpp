/*
 * Takes segments off the snake that touches the mine, then destroys the mine, even when Shrink
 * refuses because the snake is too short.
 */
#include "minigame/Mine.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "minigame/SnakeController.h"

void Mine::OnTriggerEnter2D(engine::Collider2D& other) {
  const auto snake = SnakeController::Touching(other);
  // Other colliders do not set it off.
  if (!snake) return;
  snake->Shrink(damage);
  Explode();
}

void Mine::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<Mine>("Mine").Field("damage", &Mine::damage);
}

void Mine::Explode() { engine::Destroy(gameObject()); }
