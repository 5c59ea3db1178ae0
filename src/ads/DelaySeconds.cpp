#include "ads/DelaySeconds.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace Assets::Scripts::AD {

bool IsDelaySeconds(const float& seconds) {
  const double milliseconds = static_cast<double>(seconds) * 1000;
  // Written so that NaN fails too.
  return milliseconds >= 0 && milliseconds <= std::numeric_limits<std::int32_t>::max();
}

engine::Milliseconds DelayMilliseconds(float seconds, std::string_view what) {
  if (!IsDelaySeconds(seconds))
    throw std::invalid_argument(std::string(what) + ": " + std::string(kDelaySecondsExpected) + ", not " +
                                std::to_string(seconds));
  return engine::Milliseconds(static_cast<std::int32_t>(static_cast<double>(seconds) * 1000));
}

}  // namespace Assets::Scripts::AD
