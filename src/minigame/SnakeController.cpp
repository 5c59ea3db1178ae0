/*
 * Drives the player's snake: Update reads the input, runs the shield down and steps the chain when
 * moveTimer reaches moveSpeed, the seconds between steps, so less is faster. Contacts arrive
 * through OnTriggerEnter2D and feed the snake or end the round, unless a shield absorbs the hit.
 * MoveSnake saves the positions that TryAbsorbHit puts back, and the list of new segments keeps a
 * fresh one from counting as a hit.
 */
#include "minigame/SnakeController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/async/Awaitables.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/diagnostics/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/RunningEngine.h"
#include "minigame/SegmentChain.h"

namespace {

constexpr engine::Vector2 kUp{0, 1};
constexpr engine::Vector2 kDown{0, -1};
constexpr engine::Vector2 kLeft{-1, 0};
constexpr engine::Vector2 kRight{1, 0};

// The head shows its shield by blinking: this long seen, then as long faded.
constexpr double kBlinkHalfPeriod = 0.125;
constexpr float kFadedAlpha = 0.3f;

bool Equal(engine::Vector2 a, engine::Vector2 b) {
  const engine::Vector2 d = a - b;
  return d.x * d.x + d.y * d.y < 9.9999994e-11f;
}

}  // namespace

std::shared_ptr<SnakeController> SnakeController::Touching(const engine::Collider2D& other) {
  const engine::GameObject& object = other.gameObject();
  if (object.tag() != "Player") return nullptr;
  return object.GetComponent<SnakeController>();
}

void SnakeController::Start() {
  snakeSegments.push_back(snakeHead);
  originalSpeed = moveSpeed;
}

void SnakeController::Update() {
  if (_isRoundOver) return;
  HandleInput();
  if (isWaitingForFirstMove()) return;
  const engine::Seconds frame = engine::Time::DeltaTime();
  if (_shieldLeft > engine::Seconds(0)) {
    _shieldLeft -= frame;
    // Called after the subtraction, so the frame that uses up the shield also puts the head back
    // to full alpha.
    ShowShield();
  }
  moveTimer += frame;
  if (moveTimer >= moveSpeed) {
    MoveSnake();
    moveTimer = engine::Seconds(0);
  }
}

// The chain's segments are roots of their own; they end with the snake that made them.
void SnakeController::OnDestroy() { SegmentChain::DestroyBody(snakeSegments); }

void SnakeController::HandleInput() {
  using engine::KeyCode;
  const auto swipe = _swipes.Read(engine().input(), engine().screen());
  struct Turn {
    KeyCode key;
    KeyCode arrow;
    engine::Vector2 unless;
    engine::Vector2 to;
  };
  static constexpr std::array kTurns{
      Turn{KeyCode::W, KeyCode::UpArrow, kDown, kUp}, Turn{KeyCode::S, KeyCode::DownArrow, kUp, kDown},
      Turn{KeyCode::A, KeyCode::LeftArrow, kRight, kLeft}, Turn{KeyCode::D, KeyCode::RightArrow, kLeft, kRight}};
  const auto& input = engine().input();
  // A head alone has no body to run back into, so its first move may go any way, against
  // `direction` too.
  const bool anyWay = isWaitingForFirstMove() && snakeSegments.size() <= 1;
  for (const Turn& turn : kTurns) {
    if (!input.GetKeyDown(turn.key) && !input.GetKeyDown(turn.arrow) && swipe != turn.key) continue;
    // Set even when the turn is refused below. A refusal lets the loop go on to the other keys:
    // heading up with Down and Left pressed in one frame, the S entry is refused and the A entry
    // taken.
    _moved = true;
    if (anyWay || !Equal(direction, turn.unless)) {
      direction = turn.to;
      return;
    }
  }
}

void SnakeController::MoveSnake() {
  _positionsBeforeStep.clear();
  for (const auto& segment : snakeSegments) _positionsBeforeStep.push_back(segment->position());
  SegmentChain::Step(snakeSegments, direction);
  // A new segment lies on the old tail's cell. The next step gives it the old tail's place, the
  // same cell again, and the one after takes it away, which is when it leaves the list.
  std::erase_if(_newSegments,
                [](const NewSegment& made) { return !made.segment || made.segment->position() != made.cell; });
}

void SnakeController::Grow() {
  const auto added = SegmentChain::Grow(snakeSegments, *bodyPrefab);
  _newSegments.push_back({added, added->position()});
  ++_score;
}

void SnakeController::Shrink(std::int32_t segmentsToRemove) {
  // The head and at least one segment must remain: of 5, taking 3 leaves 2, but taking 4 does
  // nothing, since 4 + 1 >= 5.
  if (segmentsToRemove + 1 >= static_cast<std::int32_t>(snakeSegments.size()) || segmentsToRemove <= 0) return;
  for (std::int32_t i = 0; i < segmentsToRemove; ++i) {
    const auto tail = snakeSegments.back();
    snakeSegments.pop_back();
    if (tail) engine::Destroy(tail->gameObject());
  }
}

void SnakeController::StartSpeedBoost(engine::Seconds duration) {
  if (isSpeedBoosted) return;
  SpeedBoost(duration).Forget();
}

engine::Task<> SnakeController::SpeedBoost(engine::Seconds duration) {
  isSpeedBoosted = true;
  // Half the interval is twice the pace: 0.3 s between steps becomes 0.15.
  moveSpeed = moveSpeed * 0.5;
  co_await engine::WaitForSeconds(duration);
  isSpeedBoosted = false;
  moveSpeed = originalSpeed;
}

bool SnakeController::HasShield() const { return _shieldLeft > engine::Seconds(0); }

void SnakeController::ActivateShield(engine::Seconds shieldDuration) {
  // Shield times do not add up: 2 s left and 5 s given make 5, not 7.
  _shieldLeft = std::max(_shieldLeft, shieldDuration);
  ShowShield();
}

void SnakeController::ShowShield() {
  const auto head = snakeHead->gameObject().GetComponent<engine::SpriteRenderer>();
  if (!head) return;
  // The remainder over a 0.25 s period picks the half: 0.3 s left gives 0.05 and shows faded, 0.2
  // s gives 0.2 and shows full.
  const bool faded = HasShield() && std::fmod(_shieldLeft.count(), 2 * kBlinkHalfPeriod) < kBlinkHalfPeriod;
  head->color.a = faded ? kFadedAlpha : 1.0f;
}

void SnakeController::ChangeSpeedTemporarily(engine::Seconds newSpeed, engine::Seconds effectDuration) {
  SpeedChange(newSpeed, effectDuration).Forget();
}

engine::Task<> SnakeController::SpeedChange(engine::Seconds newSpeed, engine::Seconds effectDuration) {
  // Each call takes the next number, and after its wait only the newest still matches the counter;
  // an older one leaves the speed alone.
  const std::uint64_t change = ++_speedChanges;
  moveSpeed = newSpeed;
  co_await engine::WaitForSeconds(effectDuration);
  // A later zone's change runs on.
  if (change == _speedChanges) moveSpeed = isSpeedBoosted ? originalSpeed * 0.5 : originalSpeed;
}

bool SnakeController::TryAbsorbHit() {
  if (!HasShield()) return false;
  _shieldLeft = engine::Seconds(0);
  // Update redraws the shield only while time is left, so the alpha must be restored here.
  ShowShield();
  // Grow and Shrink both work at the tail, so the indices still match the saved places; segments
  // beyond the saved count stay where they are.
  const std::size_t stepped = std::min(_positionsBeforeStep.size(), snakeSegments.size());
  for (std::size_t i = 0; i < stepped; ++i)
    if (snakeSegments[i]) snakeSegments[i]->SetPosition(_positionsBeforeStep[i]);
  engine::Log::Info("The shield took the hit");
  return true;
}

void SnakeController::EndRound() { _isRoundOver = true; }

bool SnakeController::IsNewSegment(const engine::Transform& segment) const {
  return std::any_of(_newSegments.begin(), _newSegments.end(),
                     [&](const NewSegment& made) { return made.segment.Address() == &segment; });
}

void SnakeController::OnTriggerEnter2D(engine::Collider2D& other) {
  if (_isRoundOver) return;
  engine::GameObject& object = other.gameObject();
  const std::string& tag = object.tag();
  if (tag == "Food") {
    engine::Destroy(object);
    Grow();
  } else if (tag == "Wall" || tag == "Body") {
    // Grow puts a segment on the tail's cell, which for a lone head is the head's own, so this
    // touch must not end the round.
    if (tag == "Body" && IsNewSegment(object.transform())) return;
    if (TryAbsorbHit()) return;
    engine::Log::Info("Game Over");
    EndRound();
  }
}

void SnakeController::RegisterType(engine::TypeRegistry& registry) {
  const engine::DurationRange<engine::Seconds> interval{engine::Seconds(0.01), engine::Seconds(10)};
  registry.RegisterComponent<SnakeController>("SnakeController")
      .Field("snakeHead", &SnakeController::snakeHead)
      .Field("bodyPrefab", &SnakeController::bodyPrefab)
      .Field("gridSize", &SnakeController::gridSize)
      .Field("moveSpeed", &SnakeController::moveSpeed, interval)
      .Field("direction", &SnakeController::direction)
      .Field("waitsForFirstMove", &SnakeController::waitsForFirstMove);
}
