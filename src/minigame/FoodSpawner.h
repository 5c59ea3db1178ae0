#pragma once

#include <memory>

#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class TypeRegistry;
}

// Keeps one piece of food on a free cell of its grid of `gridSize` cells around the origin: the first on
// start, and a new one once the last is eaten.
class FoodSpawner : public engine::Component {
 public:
  std::shared_ptr<engine::Template> foodPrefab;
  engine::Vector2Int gridSize{0, 0};

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void SpawnFood();

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  // A random cell of the grid, drawn again while a collider covers it; after that many tries the first free
  // cell in row order from the last drawn, or that one when the grid is full.
  engine::Vector2Int FreeCell();

  engine::Ref<engine::GameObject> _food;
};
