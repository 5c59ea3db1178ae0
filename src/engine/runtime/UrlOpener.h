#pragma once

#include <string>

#include "engine/async/Task.h"

namespace engine {

// Opens an address with the system: the store's own application, or the browser. The engine's service for
// it, which the platform supplies (the desktop's opener program, a test's recorder). Main thread.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Hands `url` over without holding up the frames. Ends true once something took it, false when nothing
  // could open it; why is the opener's to log, what to tell the user the caller's.
  virtual Task<bool> OpenUrl(const std::string& url) = 0;
};

}  // namespace engine
