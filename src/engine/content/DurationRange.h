#pragma once

#include <charconv>
#include <chrono>
#include <ratio>
#include <string>
#include <type_traits>

namespace engine {

// The times a setting accepts. A time is kept in content and settings files as a plain number of its own unit —
// seconds for Seconds, milliseconds for Milliseconds — and read through FieldCodec.h.
template <class Duration>
struct DurationRange {
  Duration least;
  Duration most;

  // Written so that NaN fails too.
  bool Contains(const Duration& value) const { return value >= least && value <= most; }
  // "expected seconds from 0 to 10"
  std::string Expected() const;
};

namespace content_detail {
template <class Period>
constexpr const char* UnitName() {
  if constexpr (std::is_same_v<Period, std::ratio<1>>)
    return "seconds";
  else if constexpr (std::is_same_v<Period, std::milli>)
    return "milliseconds";
  else
    static_assert(sizeof(Period) == 0, "name the unit of this duration");
}

// The shortest text that reads back as `count`: 0, 0.5, 2147483.
template <class Rep>
std::string CountText(Rep count) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, count).ptr;
  return std::string(text, end);
}
}  // namespace content_detail

template <class Duration>
std::string DurationRange<Duration>::Expected() const {
  using namespace content_detail;
  return std::string("expected ") + UnitName<typename Duration::period>() + " from " + CountText(least.count()) +
         " to " + CountText(most.count());
}

}  // namespace engine
