#pragma once

#include <stdexcept>

namespace engine {

// Raised by an operation this platform does not offer, such as a call into a runtime that is not there.
class NotSupportedError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
