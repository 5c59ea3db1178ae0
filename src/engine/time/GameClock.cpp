/*
 * Steps both clocks by one frame, capping the elapsed time before the time scale multiplies it.
 */
#include "engine/time/GameClock.h"

#include <algorithm>

namespace engine {

void GameClock::Advance(Seconds realElapsed) {
  _unscaledDeltaTime = std::clamp(realElapsed, Seconds{0}, kMaxDeltaTime);
  _deltaTime = _unscaledDeltaTime * static_cast<double>(_timeScale);
  _unscaledTime += _unscaledDeltaTime;
  _time += _deltaTime;
}

}  // namespace engine
