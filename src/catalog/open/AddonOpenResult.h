#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "engine/names/EnumTraits.h"

namespace Scripts::AddonData::AddonOpen {

// How handing a stored add-on file to the system went.
enum class AddonOpenResult : std::int32_t {
  Success = 0,       // the plug-in call returned without error
  Deleted = 1,       // no file at the path: the stored file is gone
  NotInstalled = 2,  // no application on the system opens the file
  NotSuported = 3,   // the platform does not support the operation
  Unknown = 4,       // any other failure
};

}  // namespace Scripts::AddonData::AddonOpen

template <>
struct engine::EnumTraits<Scripts::AddonData::AddonOpen::AddonOpenResult> {
  using Result = Scripts::AddonData::AddonOpen::AddonOpenResult;
  static constexpr std::array members = {std::pair{"Success", Result::Success}, std::pair{"Deleted", Result::Deleted},
                                         std::pair{"NotInstalled", Result::NotInstalled},
                                         std::pair{"NotSuported", Result::NotSuported},
                                         std::pair{"Unknown", Result::Unknown}};
};
