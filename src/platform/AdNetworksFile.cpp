#include "platform/AdNetworksFile.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/content/FieldCodec.h"

namespace platform {

nlohmann::json ReadAdNetworksFile(const std::filesystem::path& networksFile) {
  std::ifstream input(networksFile);
  if (!input) throw std::runtime_error("The ad networks file '" + networksFile.string() + "' cannot be read");
  return nlohmann::json::parse(input);
}

nlohmann::json AdNetworksSection(const nlohmann::json& networks, std::string_view sdk) {
  return networks.value(std::string(sdk), nlohmann::json::object());
}

engine::Milliseconds ReadSdkTime(const nlohmann::json& entry, const char* key, engine::Milliseconds fallback) {
  if (!entry.contains(key)) return fallback;
  try {
    return engine::ReadDuration(entry.at(key), kSdkMilliseconds);
  } catch (const std::invalid_argument& error) {
    throw std::invalid_argument(std::string(key) + ": " + error.what());
  }
}

std::optional<engine::Milliseconds> ReadSdkTimeOrNone(const nlohmann::json& entry, const char* key,
                                                      std::optional<engine::Milliseconds> fallback) {
  if (!entry.contains(key)) return fallback;
  const auto& value = entry.at(key);
  if (value.is_number_integer() && value.get<std::int64_t>() < 0) return std::nullopt;
  return ReadSdkTime(entry, key, engine::Milliseconds(0));
}

}  // namespace platform
