#pragma once

#include "engine/async/Task.h"
#include "engine/time/TimeTypes.h"

namespace Assets::Scripts::AD {

// Completes after `delay` of unscaled time, so a stopped game clock doesn't hold it back. It counts whole
// milliseconds, as a runtime's task delay does: a part of one is dropped, and with no whole millisecond it is
// complete at once, as a runtime's zero delay is. `delay` is within kDelaySeconds. Like every engine wait it
// starts on the main thread (the ad SDKs' callback threads hand their work over first).
engine::Task<> UnscaledDelay(engine::Seconds delay);

}  // namespace Assets::Scripts::AD
