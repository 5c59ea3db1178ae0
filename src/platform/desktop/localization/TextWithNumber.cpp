#include "platform/desktop/localization/TextWithNumber.h"

namespace platform::localization {

std::string TextWithNumber(std::string_view format, long long number) {
  std::string text(format);
  if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(number));
  return text;
}

}  // namespace platform::localization
