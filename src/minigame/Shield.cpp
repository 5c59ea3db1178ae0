#include "minigame/Shield.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "minigame/SnakeController.h"

void Shield::OnTriggerEnter2D(engine::Collider2D& other) {
  const auto snake = SnakeController::Touching(other);
  if (!snake) return;
  // It stays, and gives a new shield on a new contact once the last one is spent.
  if (!snake->HasShield()) snake->ActivateShield(shieldDuration);
}

void Shield::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<Shield>("Shield").Field(
      "shieldDuration", &Shield::shieldDuration,
      engine::DurationRange<engine::Seconds>{engine::Seconds(0), engine::Seconds(60)});
}
