#pragma once

#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string_view>
#include <utility>

#include "engine/names/EnumTraits.h"

namespace Scripts::FileLoaders {

// How a load ended. Printed, a value gives its member name; the installer's error message is that name.
enum class LoadResult : std::int32_t {
  // Answers a call refused because a load is already running; it is not the end of that load.
  InProgress = 0,
  Success = 1,
  Cancel = 2,
  DiskIsFull = 3,
  NoAccess = 4,
  InternalError = 5,
  ConnectionError = 6,
  UnknownError = 7,
};

std::ostream& operator<<(std::ostream& stream, LoadResult result);

}  // namespace Scripts::FileLoaders

template <>
struct engine::EnumTraits<Scripts::FileLoaders::LoadResult> {
  using LoadResult = Scripts::FileLoaders::LoadResult;
  // A new enumerator needs its pair here too, since names are looked up through this table.
  static constexpr std::array members = {
      std::pair{"InProgress", LoadResult::InProgress},
      std::pair{"Success", LoadResult::Success},
      std::pair{"Cancel", LoadResult::Cancel},
      std::pair{"DiskIsFull", LoadResult::DiskIsFull},
      std::pair{"NoAccess", LoadResult::NoAccess},
      std::pair{"InternalError", LoadResult::InternalError},
      std::pair{"ConnectionError", LoadResult::ConnectionError},
      std::pair{"UnknownError", LoadResult::UnknownError},
  };
};

// Inheriting the string_view formatter keeps its format specs: "{:>8}" prints Cancel after two
// spaces.
template <>
struct fmt::formatter<Scripts::FileLoaders::LoadResult> : fmt::formatter<std::string_view> {
  template <class Context>
  auto format(Scripts::FileLoaders::LoadResult result, Context& context) const {
    return fmt::formatter<std::string_view>::format(engine::EnumName(result), context);
  }
};
