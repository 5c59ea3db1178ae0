/*
 * Turns an ad format into readable text, such as for BuildAdLoader's error message.
 */
#include "platform/admob/AdTypes.h"

namespace platform::admob {

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "Banner";
    case AdFormat::Interstitial:
      return "Interstitial";
    case AdFormat::Rewarded:
      return "Rewarded";
    case AdFormat::AppOpen:
      return "App open";
    case AdFormat::Native:
      return "Native";
  }
  // Reached only by a value outside the enumerators.
  return "Unknown";
}

}  // namespace platform::admob
