#pragma once

#include <array>
#include <utility>

#include "engine/names/EnumTraits.h"

namespace Scripts::FileLoaders {

// What is known of why a load failed beyond its result, where it tells a person what to do about it.
enum class LoadFailureCause {
  Unknown,
  // Something other than a file (a folder, say) has taken the stored file's path.
  SomethingInTheWay,
  // What arrived is whole but is not the file the catalog names: its digest or size differs.
  NotTheExpectedFile,
};

}  // namespace Scripts::FileLoaders

template <>
struct engine::EnumTraits<Scripts::FileLoaders::LoadFailureCause> {
  using LoadFailureCause = Scripts::FileLoaders::LoadFailureCause;
  static constexpr std::array members = {
      std::pair{"Unknown", LoadFailureCause::Unknown},
      std::pair{"SomethingInTheWay", LoadFailureCause::SomethingInTheWay},
      std::pair{"NotTheExpectedFile", LoadFailureCause::NotTheExpectedFile},
  };
};
