#pragma once

#include <stdexcept>
#include <string>

#include "engine/diagnostics/PrintableText.h"

namespace engine {

// A content file that cannot be used: names the file, the place in it and what was expected there, on one
// line of bounded length with control characters escaped, however much of the file the parts quote.
class ContentError : public std::runtime_error {
 public:
  ContentError(const std::string& file, const std::string& place, const std::string& problem)
      : std::runtime_error(PrintableLine(file, 300) + ": at " + PrintableLine(place.empty() ? "/" : place, 300) + ": " +
                           PrintableLine(problem, 1400)) {}
};

}  // namespace engine
