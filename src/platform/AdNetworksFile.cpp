#include "platform/AdNetworksFile.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace platform {

nlohmann::json ReadAdNetworksFile(const std::filesystem::path& networksFile) {
  std::ifstream input(networksFile);
  if (!input) throw std::runtime_error("The ad networks file '" + networksFile.string() + "' cannot be read");
  return nlohmann::json::parse(input);
}

nlohmann::json AdNetworksSection(const nlohmann::json& networks, std::string_view sdk) {
  return networks.value(std::string(sdk), nlohmann::json::object());
}

}  // namespace platform
