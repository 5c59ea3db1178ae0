#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A content file that cannot be used: names the file, the place in it and what was expected there.
class ContentError : public std::runtime_error {
 public:
  ContentError(const std::string& file, const std::string& place, const std::string& problem)
      : std::runtime_error(file + ": at " + (place.empty() ? "/" : place) + ": " + problem) {}
};

}  // namespace engine
