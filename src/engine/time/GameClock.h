#pragma once

#include "engine/time/TimeTypes.h"

namespace engine {

// The two clocks of the frame: scaled game time, which the global time scale slows or stops, and
// unscaled time beside it. Real (or virtual) elapsed time is capped first, so one long stall — a debugger,
// a suspended laptop — cannot make a single frame jump seconds ahead.
class GameClock {
 public:
  static constexpr Seconds kMaxDeltaTime{1.0 / 3.0};

  void Advance(Seconds realElapsed);

  Seconds deltaTime() const { return _deltaTime; }
  Seconds unscaledDeltaTime() const { return _unscaledDeltaTime; }
  Seconds time() const { return _time; }
  Seconds unscaledTime() const { return _unscaledTime; }
  float timeScale() const { return _timeScale; }
  // Negative scales make no sense for a game clock; they clamp to 0 (stopped).
  void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }

 private:
  Seconds _deltaTime{0};
  Seconds _unscaledDeltaTime{0};
  Seconds _time{0};
  Seconds _unscaledTime{0};
  float _timeScale = 1;
};

}  // namespace engine
