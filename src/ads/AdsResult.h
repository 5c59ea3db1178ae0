#pragma once

#include <cstdint>
#include <functional>

namespace Scripts::AD {

// The outcome of one request to show a full-screen ad.
enum class AdsResult : std::int32_t {
  // An ad was shown and its adapter reported the normal end of the show.
  Watched = 0,
  // No ad was shown: none was ready, or the request was refused.
  NotReady = 1,
  // An ad was ready but failed to show.
  Error = 2,
};

// Receives the outcome of a show; an empty one means nobody is told.
using AdsResultCallback = std::function<void(AdsResult)>;

}  // namespace Scripts::AD
