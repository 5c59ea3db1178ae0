/*
 * Gives the touching snake one more segment or a speed boost, chosen by `bonusType`, and then
 * destroys the pickup's own object.
 */
#include "minigame/Bonus.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "minigame/SnakeController.h"

void Bonus::OnTriggerEnter2D(engine::Collider2D& other) {
  const auto snake = SnakeController::Touching(other);
  // A contact with anything but the player's snake leaves the pickup in place.
  if (!snake) return;
  switch (bonusType) {
    case BonusType::IncreaseLength:
      snake->Grow();
      break;
    case BonusType::SpeedBoost:
      snake->StartSpeedBoost(speedBoostDuration);
      break;
  }
  engine::Destroy(gameObject());
}

void Bonus::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<Bonus>("Bonus")
      .Field("bonusType", &Bonus::bonusType)
      .Field("speedBoostDuration", &Bonus::speedBoostDuration,
             engine::DurationRange<engine::Seconds>{engine::Seconds(0), engine::Seconds(60)});
}
