/*
 * Adds each frame's elapsed time to the two running totals, and forwards the free Time functions
 * to the current engine's clock.
 */
#include "engine/time/GameClock.h"

#include <algorithm>

#include "engine/app/Engine.h"

namespace engine {

void GameClock::Advance(Seconds realElapsed) {
  _unscaledDeltaTime = std::clamp(realElapsed, Seconds{0}, kMaxDeltaTime);
  // Scaling follows the cap: a stall of 2 seconds at scale 0.5 adds 1/3 second unscaled and 1/6
  // second of game time.
  _deltaTime = _unscaledDeltaTime * static_cast<double>(_timeScale);
  _unscaledTime += _unscaledDeltaTime;
  _time += _deltaTime;
}

namespace Time {
Seconds DeltaTime() { return Engine::Current().clock().deltaTime(); }
Seconds UnscaledDeltaTime() { return Engine::Current().clock().unscaledDeltaTime(); }
Seconds GameTime() { return Engine::Current().clock().time(); }
Seconds UnscaledTime() { return Engine::Current().clock().unscaledTime(); }
float TimeScale() { return Engine::Current().clock().timeScale(); }
void SetTimeScale(float scale) { Engine::Current().clock().SetTimeScale(scale); }
}  // namespace Time

}  // namespace engine
