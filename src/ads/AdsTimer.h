#pragma once

#include "engine/async/Task.h"
#include "engine/time/TimeTypes.h"

namespace Assets::Scripts::AD {

// The cool-down between full-screen ads, on unscaled time. Ended at construction, so the first ad is never
// held back; nothing is told when it ends, the owner asks.
class AdsTimer {
 public:
  // Throws std::invalid_argument for a delay outside kDelaySeconds.
  explicit AdsTimer(engine::Seconds timeToDelay);

  bool IsTimerEnd() const { return _delayTask.IsCompleted(); }
  // Starts the cool-down from full, also while one runs. Needs a running frame scheduler.
  void StartTimer();

 private:
  engine::Seconds _timeToDelay;
  engine::Task<> _delayTask;
};

}  // namespace Assets::Scripts::AD
