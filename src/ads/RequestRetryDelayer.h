#pragma once

#include "engine/async/Task.h"

namespace Assets::Scripts::AD {

// The exponential back-off between a failed ad load and the next attempt: 2^n seconds for the n-th wait
// since construction or the last Reset, n growing up to MaxRetryAttempt and staying there. One delayer
// serves one adapter, which runs one load at a time, so it is never waited on twice at once.
class RequestRetryDelayer {
 public:
  // 2^21 s is the longest back-off whose milliseconds still fit the delay's 32-bit count.
  static constexpr int kLargestMaxRetryAttempt = 21;

  // Throws std::out_of_range for a maxRetryAttempt below 0 or above kLargestMaxRetryAttempt.
  explicit RequestRetryDelayer(int maxRetryAttempt);

  // The exponent at which the delay stops growing.
  const int MaxRetryAttempt;

  // Completes once the next back-off has passed of unscaled time. Main thread only: an adapter hands its
  // SDK's load failure to the main thread before it waits.
  engine::Task<> Wait();
  // After a successful load: the next wait is the shortest again.
  void Reset();

 private:
  int _retryAttempt = 0;
};

}  // namespace Assets::Scripts::AD
