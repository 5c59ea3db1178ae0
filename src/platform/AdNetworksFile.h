#pragma once

#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// The ad networks settings file, one section per SDK stand-in ("admob", "tessel", "consent"), read as a
// content file and checked whole: an unknown key or a value of the wrong kind or out of its range throws an
// engine::ContentError naming the file, the JSON-pointer place and what was expected there.
nlohmann::json ReadAdNetworksFile(const std::filesystem::path& networksFile);

// One SDK's section of the file; an absent section reads as empty, so every setting keeps its default.
nlohmann::json AdNetworksSection(const nlohmann::json& networks, std::string_view sdk);

}  // namespace platform
