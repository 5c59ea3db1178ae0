#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "engine/content/DurationRange.h"
#include "engine/time/TimeTypes.h"

namespace platform {

// The ad networks settings file, one section per SDK stand-in ("admob", "tessel", "consent"), read as a
// content file and checked whole: an unknown key or a value of the wrong kind or out of its range throws an
// engine::ContentError naming the file, the JSON-pointer place and what was expected there.
nlohmann::json ReadAdNetworksFile(const std::filesystem::path& networksFile);

// One SDK's section of the file; an absent section reads as empty, so every setting keeps its default.
nlohmann::json AdNetworksSection(const nlohmann::json& networks, std::string_view sdk);

// The SDK stand-ins' latencies and durations, kept in the file as whole milliseconds.
inline constexpr engine::DurationRange<engine::Milliseconds> kSdkMilliseconds{engine::Milliseconds(0),
                                                                              engine::Milliseconds(3'600'000)};

// The time under `key` in `entry`, or `fallback` when the key is left out. Throws std::invalid_argument naming the
// key for a value of the wrong kind or outside kSdkMilliseconds.
engine::Milliseconds ReadSdkTime(const nlohmann::json& entry, const char* key, engine::Milliseconds fallback);
// The same for a time that a negative number switches off.
std::optional<engine::Milliseconds> ReadSdkTimeOrNone(const nlohmann::json& entry, const char* key,
                                                      std::optional<engine::Milliseconds> fallback);

}  // namespace platform
