#include "ads/AdsTimer.h"

#include "ads/DelaySeconds.h"
#include "ads/UnscaledDelay.h"

namespace Assets::Scripts::AD {

AdsTimer::AdsTimer(engine::Seconds timeToDelay)
    : _timeToDelay(CheckedDelay(timeToDelay, "The ad cool-down")), _delayTask(engine::Task<>::CompletedTask()) {}

void AdsTimer::StartTimer() {
  // The delay being replaced runs on by itself and is no longer looked at.
  _delayTask = UnscaledDelay(_timeToDelay);
}

}  // namespace Assets::Scripts::AD
