/*
 * Changes the pace of a snake that enters the zone; the snake itself times the effect and ends it,
 * so the zone keeps no state.
 */
#include "minigame/SpeedZone.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "minigame/SnakeController.h"

void SpeedZone::OnTriggerEnter2D(engine::Collider2D& other) {
  const auto snake = SnakeController::Touching(other);
  if (!snake) return;
  // Entering again starts a new change, which replaces the one still running and its end time.
  snake->ChangeSpeedTemporarily(newSpeed, effectDuration);
}

void SpeedZone::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<SpeedZone>("SpeedZone")
      .Field("newSpeed", &SpeedZone::newSpeed,
             engine::DurationRange<engine::Seconds>{engine::Seconds(0.01), engine::Seconds(10)})
      .Field("effectDuration", &SpeedZone::effectDuration,
             engine::DurationRange<engine::Seconds>{engine::Seconds(0), engine::Seconds(60)});
}
