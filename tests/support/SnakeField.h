#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/Collider2D.h"
#include "engine/runtime/Engine.h"
#include "minigame/FakeSnake.h"
#include "minigame/FoodSpawner.h"
#include "minigame/SnakeController.h"
#include "support/TestWorld.h"

// A playfield built in code in a test world with the game's own templates (body, food, the decoy's body):
// objects on cells with one-cell trigger colliders, the snake, the decoy and spawners, started by a first
// frame. Frames run on the virtual clock.
class SnakeField {
 public:
  explicit SnakeField(std::uint64_t seed = 1) : _world(ADDON_SOURCE_CONTENT_DIR, seed) {}

  TestWorld& world() { return _world; }
  engine::Engine& engine() { return _world.engine(); }

  // A root object at `cell` with the mini-game's cell-sized box collider.
  std::shared_ptr<engine::GameObject> AddObject(const std::string& name, const std::string& tag, engine::Vector3 cell) {
    auto object = engine::GameObject::Create(name);
    object->SetTag(tag);
    object->transform().localPosition = cell;
    object->AddComponent<engine::BoxCollider2D>()->size = {0.8f, 0.8f};
    engine().scene().Adopt(object, nullptr);
    return object;
  }

  template <class T>
  std::shared_ptr<T> AddPickup(engine::Vector3 cell, const std::string& tag = "Bonus") {
    return AddObject("Pickup", tag, cell)->template AddComponent<T>();
  }

  // The player's snake: a head tagged "Player" at `cell`, stepping every `interval`; not started until a
  // frame runs.
  std::shared_ptr<SnakeController> AddSnake(engine::Vector3 cell, engine::Seconds interval = engine::Seconds(0.2)) {
    auto head = AddObject("Head", "Player", cell);
    auto snake = std::make_shared<SnakeController>();
    snake->snakeHead = TransformOf(*head);
    snake->bodyPrefab = _world.content().GetTemplate("minigame/Body");
    snake->moveSpeed = interval;
    head->AddPreparedComponent(snake, true);
    return snake;
  }

  std::shared_ptr<FakeSnake> AddDecoy(engine::Vector3 cell) {
    auto head = AddObject("DecoyHead", "Decoy", cell);
    auto decoy = std::make_shared<FakeSnake>();
    decoy->fakeHead = TransformOf(*head);
    decoy->bodyPrefab = _world.content().GetTemplate("minigame/DecoyBody");
    head->AddPreparedComponent(decoy, true);
    return decoy;
  }

  // A spawner of the game's food; it spawns in its first frame.
  std::shared_ptr<FoodSpawner> AddSpawner(engine::Vector2Int gridSize) {
    auto object = engine::GameObject::Create("FoodSpawner");
    auto spawner = object->AddComponent<FoodSpawner>();
    spawner->foodPrefab = _world.content().GetTemplate("minigame/Food");
    spawner->gridSize = gridSize;
    engine().scene().Adopt(object, nullptr);
    return spawner;
  }

  // Key presses in one frame, released after it.
  void Press(const std::vector<engine::KeyCode>& keys, double seconds = TestWorld::kFrameSeconds) {
    for (const auto key : keys) _world.input().QueueKey(key, true);
    _world.Step(seconds);
    for (const auto key : keys) _world.input().QueueKey(key, false);
  }

  // The positions of a chain, head first.
  static std::vector<engine::Vector3> Cells(const std::vector<engine::Ref<engine::Transform>>& chain) {
    std::vector<engine::Vector3> cells;
    for (const auto& segment : chain) cells.push_back(segment->position());
    return cells;
  }

  // The live root objects with this name.
  std::vector<engine::GameObject*> Roots(const std::string& name) {
    std::vector<engine::GameObject*> found;
    for (const auto& root : _world.engine().scene().roots())
      if (root->IsAlive() && root->name() == name) found.push_back(root.get());
    return found;
  }

  static engine::Ref<engine::Transform> TransformOf(engine::GameObject& object) {
    return std::static_pointer_cast<engine::Transform>(object.transform().shared_from_this());
  }

 private:
  TestWorld _world;
};
