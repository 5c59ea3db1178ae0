#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// Distinct types so a number of seconds can never be passed where milliseconds are meant, or back.
using Seconds = std::chrono::duration<double>;
using Milliseconds = std::chrono::duration<std::int32_t, std::milli>;

}  // namespace engine
