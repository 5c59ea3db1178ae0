#pragma once

#include <stdexcept>
#include <string>

#include "engine/diagnostics/PrintableText.h"

namespace engine {

// A content file that cannot be used: names the file, the place in it and what was expected there, on one
// printable line of bounded length (FileProblemLine).
class ContentError : public std::runtime_error {
 public:
  ContentError(const std::string& file, const std::string& place, const std::string& problem)
      : std::runtime_error(FileProblemLine(file, place, problem)) {}
};

}  // namespace engine
