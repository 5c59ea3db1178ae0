#pragma once

#include <memory>
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider2D.h"
#include "engine/time/TimeTypes.h"

namespace engine {
class TypeRegistry;
}

// A decoy snake of a head and three segments that steps every `moveSpeed` in a random direction; it only
// says so in the log when it meets the player's snake.
class FakeSnake : public engine::Component, public engine::ITriggerEnter2DHandler {
 public:
  engine::Ref<engine::Transform> fakeHead;
  std::shared_ptr<engine::Template> bodyPrefab;
  engine::Seconds moveSpeed{0.3};
  engine::Vector2 direction{1, 0};
  std::vector<engine::Ref<engine::Transform>> fakeSegments;
  engine::Seconds moveTimer{0};

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  void Grow();
  void MoveFakeSnake();
  void ChangeDirectionRandomly();

  static void RegisterType(engine::TypeRegistry& registry);
};
