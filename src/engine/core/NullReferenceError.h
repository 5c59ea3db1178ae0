#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Raised when code needs a value that was never set: the runtime's null-reference error, which carries a
// stock message unless the raiser gives its own.
class NullReferenceError : public std::runtime_error {
 public:
  NullReferenceError() : std::runtime_error("Object reference not set to an instance of an object") {}
  explicit NullReferenceError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
