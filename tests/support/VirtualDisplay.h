#pragma once

#include <sys/types.h>

#include <string>

// An X server of our own (Xvfb) on whatever display number is free, for the tests that open a window;
// ended with the object. The display is empty when Xvfb is not installed or does not start.
class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // ":<number>", or empty.
  const std::string& display() const { return _display; }

 private:
  pid_t _pid = 0;
  std::string _display;
};
