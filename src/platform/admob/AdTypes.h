#pragma once

#include <string>

namespace platform::admob {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen, Native };

const char* AdFormatName(AdFormat format);

// A default request: no targeting, no extras.
struct AdRequest {};

// Not inspected by the application; the stand-in is ready whenever it reports.
struct InitializationStatus {};

struct LoadAdError {
  // 3 is "no fill".
  int code = 0;
  std::string message;
};

struct AdError {
  int code = 0;
  std::string message;
};

struct Reward {
  std::string type;
  double amount = 0;
};

enum class AdSize { Banner };
enum class AdPosition { Top, Bottom };

}  // namespace platform::admob
