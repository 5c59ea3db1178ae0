/*
 * Places food from a prefab and replaces it once it is gone. Start spawns the first piece; Update
 * watches the reference in _food, so whatever destroys the food need not tell the spawner.
 * FreeCell picks the place by asking the physics whether a collider covers the cell's point.
 */
#include "minigame/FoodSpawner.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/RunningEngine.h"

namespace {

constexpr int kDraws = 16;

}  // namespace

void FoodSpawner::Start() { SpawnFood(); }

void FoodSpawner::Update() {
  if (!_food) SpawnFood();
}

void FoodSpawner::OnDestroy() {
  // The food is a root of its own; it ends with its spawner.
  if (const auto food = _food.Lock()) engine::Destroy(*food);
}

engine::Vector2Int FoodSpawner::FreeCell() {
  // Integer division rounds toward zero, so a size of 20 gives -10 and 10, and 5 gives -2 and 2.
  const int left = -gridSize.x / 2;
  const int right = gridSize.x / 2;
  const int bottom = -gridSize.y / 2;
  const int top = gridSize.y / 2;
  auto& random = engine().random();
  const auto& physics = engine().Service<engine::PhysicsSystem>();
  const auto isFree = [&](int x, int y) {
    return !physics.OverlapPoint({static_cast<float>(x), static_cast<float>(y)});
  };
  engine::Vector2Int cell;
  for (int draw = 0; draw < kDraws; ++draw) {
    cell = {random.Range(left, right), random.Range(bottom, top)};
    if (isFree(cell.x, cell.y)) return cell;
  }
  const int width = std::max(right - left, 1);
  const int cells = width * std::max(top - bottom, 1);
  // Cells are numbered row by row from the bottom left: on a 20 by 20 grid (3, -9) is 1 * 20 + 13
  // = 33, and the scan goes on with 34, which is (4, -9).
  const int start = (cell.y - bottom) * width + (cell.x - left);
  // Starts at 1, as the last drawn cell was just found covered.
  for (int i = 1; i < cells; ++i) {
    const int index = (start + i) % cells;
    const int x = left + index % width;
    const int y = bottom + index / width;
    if (isFree(x, y)) return {x, y};
  }
  return cell;
}

void FoodSpawner::SpawnFood() {
  const engine::Vector2Int cell = FreeCell();
  auto food = engine::Instantiate(*foodPrefab, nullptr);
  food->transform().SetPosition({static_cast<float>(cell.x), static_cast<float>(cell.y), 0});
  _food = food;
}

void FoodSpawner::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<FoodSpawner>("FoodSpawner")
      .Field("foodPrefab", &FoodSpawner::foodPrefab)
      .Field("gridSize", &FoodSpawner::gridSize);
}
