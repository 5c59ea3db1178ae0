#include "ads/UnscaledDelay.h"

#include "engine/async/Awaitables.h"

namespace Assets::Scripts::AD {

engine::Task<> UnscaledDelay(engine::Milliseconds delay) {
  if (delay > engine::Milliseconds(0)) co_await engine::Delay(delay);
}

}  // namespace Assets::Scripts::AD
