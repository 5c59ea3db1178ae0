#pragma once

#include <string_view>

#include "engine/content/DurationRange.h"
#include "engine/time/TimeTypes.h"

namespace Assets::Scripts::AD {

// The seconds an ads setting may hold: the task delay it becomes counts them as 32-bit milliseconds.
inline constexpr engine::DurationRange<engine::Seconds> kDelaySeconds{engine::Seconds(0), engine::Seconds(2147483)};

// `seconds` itself. Throws std::invalid_argument, naming `what`, for seconds outside kDelaySeconds.
engine::Seconds CheckedDelay(engine::Seconds seconds, std::string_view what);

}  // namespace Assets::Scripts::AD
