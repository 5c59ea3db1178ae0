#pragma once

#include "engine/async/Task.h"
#include "engine/time/TimeTypes.h"

namespace Assets::Scripts::AD {

// The cool-down between full-screen ads, on unscaled time. Ended at construction, so the first ad is never
// held back; nothing is told when it ends, the owner asks.
class AdsTimer {
 public:
  // Throws std::invalid_argument for seconds that are no delay (see IsDelaySeconds).
  explicit AdsTimer(float timeToDelay);

  bool IsTimerEnd() const { return _delayTask.IsCompleted(); }
  // Starts the cool-down from full, also while one runs. Needs a running frame scheduler.
  void StartTimer();

 private:
  engine::Milliseconds _timeToDelay;
  engine::Task<> _delayTask;
};

}  // namespace Assets::Scripts::AD
