/*
 * Returns an accepted delay unchanged, so a caller can check a value in the same expression that
 * uses it.
 */
#include "ads/DelaySeconds.h"

#include <stdexcept>
#include <string>

namespace Assets::Scripts::AD {

engine::Seconds CheckedDelay(engine::Seconds seconds, std::string_view what) {
  if (!kDelaySeconds.Contains(seconds))
    throw std::invalid_argument(std::string(what) + ": " + kDelaySeconds.Expected() + ", not " +
                                std::to_string(seconds.count()));
  return seconds;
}

}  // namespace Assets::Scripts::AD
