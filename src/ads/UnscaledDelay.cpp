/*
 * Turns seconds into a single awaited engine delay, which AdsTimer polls as its cool-down.
 */
#include "ads/UnscaledDelay.h"

#include <chrono>

#include "engine/async/Awaitables.h"
#include "engine/runtime/RunningEngine.h"

namespace Assets::Scripts::AD {

engine::Task<> UnscaledDelay(engine::Seconds delay) {
  const auto milliseconds = std::chrono::duration_cast<engine::Milliseconds>(delay);
  // 0.0009 s truncates to 0 ms, so nothing is awaited.
  if (milliseconds > engine::Milliseconds(0)) co_await engine::Delay(milliseconds);
}

}  // namespace Assets::Scripts::AD
