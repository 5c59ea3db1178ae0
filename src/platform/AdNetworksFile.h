#pragma once

#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// The ad networks settings file, one section per SDK stand-in ("admob", "tessel", "consent"). A file that
// cannot be opened throws std::runtime_error naming it.
nlohmann::json ReadAdNetworksFile(const std::filesystem::path& networksFile);

// One SDK's section of the file; an absent section reads as empty, so every setting keeps its default.
nlohmann::json AdNetworksSection(const nlohmann::json& networks, std::string_view sdk);

}  // namespace platform
