#pragma once

#include <string>

namespace engine {

// Opens an address with the system: the store's own application, or the browser. The engine's service for
// it, which the platform supplies (the desktop's opener program, a test's recorder). Main thread.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Hands `url` over and returns at once; whether anything opened it is the opener's to log, not the caller's.
  virtual void OpenUrl(const std::string& url) = 0;
};

}  // namespace engine
