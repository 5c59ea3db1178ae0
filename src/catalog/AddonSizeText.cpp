/*
 * Turns byte counts into translated text. The total size picks the unit, and the amount received
 * is written in that same unit so that the two numbers compare directly. The total is rounded to
 * the nearest whole unit, while the received part is cut down to a tenth.
 */
#include "catalog/AddonSizeText.h"

#include <algorithm>
#include <string_view>

#include "platform/desktop/localization/Localization.h"

namespace {

constexpr std::uint64_t kKiB = 1024;
constexpr std::uint64_t kMiB = kKiB * kKiB;

struct SizeUnit {
  std::uint64_t bytes;
  const char* key;
};

SizeUnit UnitOf(std::uint64_t bytes) {
  if (bytes >= kMiB) return {kMiB, "Size/MiB"};
  if (bytes >= kKiB) return {kKiB, "Size/KiB"};
  return {1, "Size/Bytes"};
}

// Adding half a unit before the integer division rounds to nearest: 1536 bytes in KiB give (1536 +
// 512) / 1024 = 2.
std::string Rounded(std::uint64_t bytes, SizeUnit unit) {
  return std::to_string((bytes + unit.bytes / 2) / unit.bytes) + " " + platform::localization::Translate(unit.key);
}

// Whole bytes have no tenths.
std::string TenthsCutDown(std::uint64_t bytes, SizeUnit unit) {
  if (unit.bytes == 1) return std::to_string(bytes);
  // Integer division drops the rest: 1600 bytes in KiB give 16000 / 1024 = 15 tenths, shown as
  // 1.5.
  const std::uint64_t tenths = bytes * 10 / unit.bytes;
  return std::to_string(tenths / 10) + platform::localization::Translate("Size/DecimalSeparator") +
         std::to_string(tenths % 10);
}

void ReplaceFirst(std::string& text, std::string_view placeholder, const std::string& value) {
  if (const auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
}

}  // namespace

std::string AddonSizeText(std::uint64_t bytes) { return Rounded(bytes, UnitOf(bytes)); }

std::string AddonReceivedText(std::uint64_t received, std::uint64_t size) {
  const SizeUnit unit = UnitOf(size);
  std::string text = platform::localization::Translate("AddonInstaller/Received");
  // The cap keeps the received part from passing the total.
  ReplaceFirst(text, "{received}", TenthsCutDown(std::min(received, size), unit));
  ReplaceFirst(text, "{size}", Rounded(size, unit));
  return text;
}
