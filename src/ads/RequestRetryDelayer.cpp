/*
 * Turns a count of waits since the last success into a growing delay. Wait raises the count and
 * caps the exponent, and Reset clears the count.
 */
#include "ads/RequestRetryDelayer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "ads/UnscaledDelay.h"

namespace Assets::Scripts::AD {

namespace {

int CheckedMaxRetryAttempt(int maxRetryAttempt) {
  // 2^21 s is 2,097,152,000 ms, below the 32-bit limit of 2,147,483,647; 2^22 s would be
  // 4,194,304,000 ms.
  if (maxRetryAttempt < 0 || maxRetryAttempt > RequestRetryDelayer::kLargestMaxRetryAttempt)
    throw std::out_of_range("The retry back-off's MaxRetryAttempt must be from 0 to " +
                            std::to_string(RequestRetryDelayer::kLargestMaxRetryAttempt) + ", not " +
                            std::to_string(maxRetryAttempt) + ": a longer delay overflows its 32-bit milliseconds");
  return maxRetryAttempt;
}

}  // namespace

RequestRetryDelayer::RequestRetryDelayer(int maxRetryAttempt)
    : MaxRetryAttempt(CheckedMaxRetryAttempt(maxRetryAttempt)) {}

engine::Task<> RequestRetryDelayer::Wait() {
  ++_retryAttempt;
  // With MaxRetryAttempt 3 the waits last 2, 4, 8 and again 8 seconds; with 0 they stay at 1
  // second.
  const int exponent = std::min(MaxRetryAttempt, _retryAttempt);
  return UnscaledDelay(engine::Seconds(std::pow(2.0, exponent)));
}

void RequestRetryDelayer::Reset() { _retryAttempt = 0; }

}  // namespace Assets::Scripts::AD
