#pragma once

#include <optional>
#include <string>

// Rating the application: its store page, opened with the system (the store's application or the browser).
class AppReview {
 public:
  static void RateByLink();

 private:
  // The store page address, built once: at the first rating, since the engine reports the identifier only
  // once it runs.
  static std::optional<std::string> _appBundleUrl;
};
