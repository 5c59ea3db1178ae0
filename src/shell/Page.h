/*
 * Names the pages that navigation moves between and ties each value to its text through a trait
 * table. ToString goes through that table, and PageOpener uses it for its log line and for its
 * error about a template without a RectTransform.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/names/EnumTraits.h"

// The pages of the application; a value formatted as text gives its member name.
enum class Page : std::int32_t {
  StartLoading = 0,
  MainMenu = 1,
  Instruction = 2,
  Settings = 3,
  Politics = 4,
  Addons = 5,
  AddonInfo = 6,
  AddonSupportedVersions = 7,
  ConfirmToAdToOpenInstaller = 8,
  AddonInstaller = 9,
  CancelInstall = 10,
};

template <>
struct engine::EnumTraits<Page> {
  // A new page needs its own pair here as well as its enumerator: the array takes its size from
  // the pairs listed, so a forgotten one does not stop this declaration from compiling.
  static constexpr std::array members = {
      std::pair{"StartLoading", Page::StartLoading},
      std::pair{"MainMenu", Page::MainMenu},
      std::pair{"Instruction", Page::Instruction},
      std::pair{"Settings", Page::Settings},
      std::pair{"Politics", Page::Politics},
      std::pair{"Addons", Page::Addons},
      std::pair{"AddonInfo", Page::AddonInfo},
      std::pair{"AddonSupportedVersions", Page::AddonSupportedVersions},
      std::pair{"ConfirmToAdToOpenInstaller", Page::ConfirmToAdToOpenInstaller},
      std::pair{"AddonInstaller", Page::AddonInstaller},
      std::pair{"CancelInstall", Page::CancelInstall},
  };
};

inline std::string ToString(Page page) { return engine::EnumName(page); }
