#pragma once

#include <optional>
#include <string>

#include "engine/async/Task.h"

// Rating the application: its store page, opened with the system (the store's application or the browser).
class AppReview {
 public:
  // Ends with whether anything opened the page.
  static engine::Task<bool> RateByLink();

 private:
  // The store page address, built once: at the first rating, since the engine reports the identifier only
  // once it runs.
  static std::optional<std::string> _appBundleUrl;
};
