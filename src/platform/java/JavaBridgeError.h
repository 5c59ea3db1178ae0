#pragma once

#include <stdexcept>
#include <string>

namespace platform::java {

// A Java exception as it reaches native code through the bridge: its message reads as the exception's
// toString() does, "<class name>: <message>", so callers can tell the kinds apart by class name.
class JavaBridgeError : public std::runtime_error {
 public:
  JavaBridgeError(const std::string& javaClass, const std::string& message)
      : std::runtime_error(javaClass + ": " + message), _javaClass(javaClass) {}

  const std::string& javaClass() const { return _javaClass; }

 private:
  std::string _javaClass;
};

}  // namespace platform::java
