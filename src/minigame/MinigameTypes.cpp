/*
 * Registers the mini-game's components with the type registry in one call, each through its own
 * RegisterType.
 */
#include "minigame/MinigameTypes.h"

#include "minigame/Bonus.h"
#include "minigame/FakeSnake.h"
#include "minigame/FoodSpawner.h"
#include "minigame/Mine.h"
#include "minigame/Shield.h"
#include "minigame/ShrinkBonus.h"
#include "minigame/SnakeController.h"
#include "minigame/SnakeGame.h"
#include "minigame/SpeedZone.h"
#include "minigame/Trap.h"

// Field names and ranges stay with each component; a new component needs its own line here before
// content can name it through this call.
void RegisterMinigameTypes(engine::TypeRegistry& registry) {
  SnakeController::RegisterType(registry);
  Bonus::RegisterType(registry);
  Mine::RegisterType(registry);
  ShrinkBonus::RegisterType(registry);
  Shield::RegisterType(registry);
  SpeedZone::RegisterType(registry);
  Trap::RegisterType(registry);
  FoodSpawner::RegisterType(registry);
  FakeSnake::RegisterType(registry);
  SnakeGame::RegisterType(registry);
}
