#include "catalog/AddonSizeText.h"

#include "platform/desktop/localization/Localization.h"

namespace {

constexpr std::uint64_t kKiB = 1024;
constexpr std::uint64_t kMiB = kKiB * kKiB;

std::string Rounded(std::uint64_t bytes, std::uint64_t unit, const char* unitKey) {
  return std::to_string((bytes + unit / 2) / unit) + " " + platform::localization::Translate(unitKey);
}

}  // namespace

std::string AddonSizeText(std::uint64_t bytes) {
  if (bytes >= kMiB) return Rounded(bytes, kMiB, "Size/MiB");
  if (bytes >= kKiB) return Rounded(bytes, kKiB, "Size/KiB");
  return Rounded(bytes, 1, "Size/Bytes");
}
