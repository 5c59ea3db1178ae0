#pragma once

#include <string_view>

#include "engine/time/TimeTypes.h"

namespace Assets::Scripts::AD {

// What an editor value in seconds must be to become a task delay, which counts 32-bit milliseconds.
inline constexpr std::string_view kDelaySecondsExpected = "expected seconds from 0 to 2147483";

bool IsDelaySeconds(const float& seconds);

// `seconds` as a delay's milliseconds, truncated toward zero. Throws std::invalid_argument, naming `what`,
// for seconds that IsDelaySeconds refuses.
engine::Milliseconds DelayMilliseconds(float seconds, std::string_view what);

}  // namespace Assets::Scripts::AD
