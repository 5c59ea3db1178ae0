#include "settings/StorePage.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "engine/content/ContentError.h"
#include "engine/runtime/ContentLibrary.h"
#include "engine/runtime/Engine.h"

namespace {

constexpr const char* kSettingsFile = "settings/store.json";

constexpr std::size_t kLongestHost = 253;
constexpr std::size_t kLongestLabel = 63;

// A host name, so the address keeps to its shape: no scheme, path, port, user or query of its own, and
// dot-separated labels of the lengths DNS takes, none beginning or ending with a hyphen.
bool IsHostName(const std::string& host) {
  if (host.empty() || host.size() > kLongestHost) return false;
  const auto allowed = [](unsigned char c) { return std::isalnum(c) || c == '-'; };
  std::string_view rest = host;
  while (true) {
    const std::size_t dot = rest.find('.');
    const std::string_view text = rest.substr(0, dot);
    if (text.empty() || text.size() > kLongestLabel || !std::ranges::all_of(text, allowed) || text.front() == '-' ||
        text.back() == '-')
      return false;
    if (dot == std::string_view::npos) return true;
    rest.remove_prefix(dot + 1);
  }
}

}  // namespace

StorePage::StorePage(std::string host) : _host(std::move(host)) {}

StorePage StorePage::Read(const engine::ContentLibrary& content) {
  const nlohmann::json settings = content.ReadJson(kSettingsFile);
  if (!settings.is_object() || settings.size() != 1 || !settings.contains("host"))
    throw engine::ContentError(kSettingsFile, "", R"(expected {"host": "<the store's web host>"})");
  const auto& host = settings.at("host");
  if (!host.is_string() || !IsHostName(host.get<std::string>()))
    throw engine::ContentError(kSettingsFile, "/host",
                               "expected a host name of at most 253 characters: labels of 1 to 63 letters, digits and "
                               "hyphens between dots, none beginning or ending with a hyphen, found " +
                                   host.dump());
  return StorePage(host.get<std::string>());
}

std::string StorePage::Address(std::string_view identifier) const {
  return "https://" + _host + "/store/apps/details?id=" + std::string(identifier);
}

std::string StorePageAddress(const engine::Engine& engine) {
  return engine.Service<StorePage>().Address(engine.paths().identifier);
}
