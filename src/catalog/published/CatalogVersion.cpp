#include "catalog/published/CatalogVersion.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/diagnostics/PrintableText.h"

namespace {

constexpr std::size_t kLongestNumber = 18;
constexpr std::size_t kMostNumbers = 8;

// The version's numbers without their leading zeros ("007" is "7", "0" is ""), or nothing for no version.
std::optional<std::vector<std::string_view>> Numbers(std::string_view version) {
  std::vector<std::string_view> numbers;
  while (true) {
    const std::size_t dot = version.find('.');
    std::string_view number = version.substr(0, dot);
    if (number.empty() || number.size() > kLongestNumber || numbers.size() == kMostNumbers) return std::nullopt;
    for (const char c : number)
      if (c < '0' || c > '9') return std::nullopt;
    while (!number.empty() && number.front() == '0') number.remove_prefix(1);
    numbers.push_back(number);
    if (dot == std::string_view::npos) return numbers;
    version.remove_prefix(dot + 1);
  }
}

// Two numbers without leading zeros: the longer is the larger, and of equal length the digits tell.
std::strong_ordering CompareNumbers(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return a.size() <=> b.size();
  const int order = a.compare(b);
  return order < 0   ? std::strong_ordering::less
         : order > 0 ? std::strong_ordering::greater
                     : std::strong_ordering::equal;
}

std::vector<std::string_view> CheckedNumbers(std::string_view version) {
  auto numbers = Numbers(version);
  if (!numbers) throw std::invalid_argument("'" + engine::Printable(version) + "' is no catalog version");
  return *numbers;
}

}  // namespace

bool IsCatalogVersion(std::string_view version) { return Numbers(version).has_value(); }

std::strong_ordering CompareCatalogVersions(std::string_view a, std::string_view b) {
  const auto left = CheckedNumbers(a);
  const auto right = CheckedNumbers(b);
  for (std::size_t i = 0; i < left.size() || i < right.size(); ++i) {
    const std::string_view x = i < left.size() ? left[i] : std::string_view{};
    const std::string_view y = i < right.size() ? right[i] : std::string_view{};
    if (const auto order = CompareNumbers(x, y); order != 0) return order;
  }
  return std::strong_ordering::equal;
}
