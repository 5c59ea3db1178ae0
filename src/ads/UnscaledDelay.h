#pragma once

#include "engine/async/Task.h"
#include "engine/time/TimeTypes.h"

namespace Assets::Scripts::AD {

// Completes after `delay` of unscaled time, so a stopped game clock doesn't hold it back; with no delay
// at all it is complete at once, as a runtime's zero delay is. Like every engine wait it starts on the main
// thread (the ad SDKs' callback threads hand their work over first).
engine::Task<> UnscaledDelay(engine::Milliseconds delay);

}  // namespace Assets::Scripts::AD
