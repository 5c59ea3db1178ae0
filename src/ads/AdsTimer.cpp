#include "ads/AdsTimer.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "ads/UnscaledDelay.h"

namespace Assets::Scripts::AD {

namespace {

float CheckedTimeToDelay(float timeToDelay) {
  const double milliseconds = static_cast<double>(timeToDelay) * 1000;
  // Written so that NaN fails too.
  if (!(milliseconds >= 0 && milliseconds <= std::numeric_limits<std::int32_t>::max()))
    throw std::invalid_argument("The ad cool-down must be from 0 to 2147483.647 seconds, not " + std::to_string(timeToDelay));
  return timeToDelay;
}

}  // namespace

AdsTimer::AdsTimer(float timeToDelay)
    : _timeToDelay(CheckedTimeToDelay(timeToDelay)), _delayTask(engine::Task<>::CompletedTask()) {}

void AdsTimer::StartTimer() {
  // The delay being replaced runs on by itself and is no longer looked at.
  _delayTask = UnscaledDelay(engine::Milliseconds(static_cast<std::int32_t>(static_cast<double>(_timeToDelay) * 1000)));
}

}  // namespace Assets::Scripts::AD
