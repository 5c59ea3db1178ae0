#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider2D.h"
#include "engine/time/TimeTypes.h"
#include "engine/ui/ArrowKeysReader.h"
#include "minigame/SwipeReader.h"

namespace engine {
class TypeRegistry;
}

// The player's snake, on its head object (tagged "Player", with the head's collider): it steps one unit
// every `moveSpeed` of scaled time, turns by W, A, S and D, the arrow keys beside them, or by swipes, grows on
// food, and ends its round on a wall, its own body or a trap unless a shield takes the hit. The arrows are its
// own while the round runs, not the keyboard focus's. With `waitsForFirstMove` it stands still until the first
// of those keys or a swipe, which may point it any way while it is the head alone (nothing lies behind it).
class SnakeController : public engine::Component,
                        public engine::ITriggerEnter2DHandler,
                        public engine::IArrowKeysReader {
 public:
  engine::Ref<engine::Transform> snakeHead;
  std::shared_ptr<engine::Template> bodyPrefab;
  engine::Vector2Int gridSize{20, 20};
  engine::Seconds moveSpeed{0.2};
  engine::Seconds originalSpeed{0};
  engine::Vector2 direction{1, 0};
  std::vector<engine::Ref<engine::Transform>> snakeSegments;
  engine::Seconds moveTimer{0};
  bool isSpeedBoosted = false;
  bool waitsForFirstMove = false;

  // The snake on the object of a collider met, when that object is tagged "Player"; null otherwise.
  static std::shared_ptr<SnakeController> Touching(const engine::Collider2D& other);

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  void Grow();
  void Shrink(std::int32_t segmentsToRemove);
  void StartSpeedBoost(engine::Seconds duration);
  engine::Task<> SpeedBoost(engine::Seconds duration);
  bool HasShield() const;
  void ActivateShield(engine::Seconds shieldDuration);
  void ChangeSpeedTemporarily(engine::Seconds newSpeed, engine::Seconds effectDuration);
  void HandleInput();
  void MoveSnake();

  // A contact that ends the round: a running shield takes it instead (and ends), the snake stepping back
  // to where it was before its last step; true then.
  bool TryAbsorbHit();
  // Stops the snake for good: the round is over.
  void EndRound();
  bool isRoundOver() const { return _isRoundOver; }
  // Still waiting for the first key or swipe of a snake that waits for one.
  bool isWaitingForFirstMove() const { return waitsForFirstMove && !_moved; }
  bool WantsArrowKeys() const override { return !_isRoundOver; }
  // Segments gained by eating (food and length bonuses); shrinking takes none of them back.
  std::int32_t score() const { return _score; }

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  // A segment on the cell where it was made, which is the tail's (the head's own for a snake of the head
  // alone): touching the head there is no body contact.
  struct NewSegment {
    engine::Ref<engine::Transform> segment;
    engine::Vector3 cell;
  };

  engine::Task<> SpeedChange(engine::Seconds newSpeed, engine::Seconds effectDuration);
  bool IsNewSegment(const engine::Transform& segment) const;
  void ShowShield();

  SwipeReader _swipes;
  std::vector<NewSegment> _newSegments;
  std::vector<engine::Vector3> _positionsBeforeStep;
  engine::Seconds _shieldLeft{0};
  std::uint64_t _speedChanges = 0;
  bool _isRoundOver = false;
  bool _moved = false;  // a steering key or swipe has come
  std::int32_t _score = 0;
};
