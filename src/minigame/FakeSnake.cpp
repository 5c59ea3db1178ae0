/*
 * Runs a decoy snake on the same SegmentChain functions as the player's. Start builds the chain,
 * and Update counts frame time until a step is due. Each step moves the chain and then draws the
 * next direction.
 */
#include "minigame/FakeSnake.h"

#include <array>

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/diagnostics/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/RunningEngine.h"
#include "minigame/SegmentChain.h"

void FakeSnake::Start() {
  // The head goes in first: SegmentChain::Grow throws on an empty chain, and Step and DestroyBody
  // take element 0 for the head.
  fakeSegments.push_back(fakeHead);
  for (int i = 0; i < 3; ++i) Grow();
}

void FakeSnake::Update() {
  moveTimer += engine::Time::DeltaTime();
  if (moveTimer >= moveSpeed) {
    MoveFakeSnake();
    // Time past the interval is dropped, not carried over: at 0.3 s, a frame that brings the timer
    // to 0.35 leaves 0, not 0.05.
    moveTimer = engine::Seconds(0);
  }
}

// The segments are roots of their own; they end with the decoy that made them.
void FakeSnake::OnDestroy() { SegmentChain::DestroyBody(fakeSegments); }

void FakeSnake::Grow() { SegmentChain::Grow(fakeSegments, *bodyPrefab); }

void FakeSnake::MoveFakeSnake() {
  SegmentChain::Step(fakeSegments, direction);
  ChangeDirectionRandomly();
}

void FakeSnake::ChangeDirectionRandomly() {
  static constexpr std::array<engine::Vector2, 4> kDirections{engine::Vector2{0, 1}, engine::Vector2{0, -1},
                                                              engine::Vector2{-1, 0}, engine::Vector2{1, 0}};
  direction = kDirections[static_cast<std::size_t>(engine().random().Range(0, 4))];
}

void FakeSnake::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().tag() == "Player") engine::Log::Info("Fake Snake collided with Player!");
}

void FakeSnake::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<FakeSnake>("FakeSnake")
      .Field("fakeHead", &FakeSnake::fakeHead)
      .Field("bodyPrefab", &FakeSnake::bodyPrefab)
      .Field("moveSpeed", &FakeSnake::moveSpeed,
             engine::DurationRange<engine::Seconds>{engine::Seconds(0.01), engine::Seconds(10)})
      .Field("direction", &FakeSnake::direction);
}
