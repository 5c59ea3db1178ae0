#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The error text of a response with status 400 or above: "HTTP/1.1 <code> <reason>". `reason` is the
// server's own phrase; an empty one (HTTP/2 sends none) is replaced by the standard phrase of the code.
std::string HttpErrorText(std::int64_t code, std::string_view reason = {});

}  // namespace engine
