#include "host/ApplicationSettings.h"

#include <filesystem>

#include "engine/content/ContentError.h"
#include "engine/runtime/ContentLibrary.h"

std::string ReadApplicationSetting(const engine::ContentLibrary& content, const std::string& key) {
  const auto settings = content.ReadJson("settings/application.json");
  if (!settings.is_object() || !settings.contains(key) || !settings[key].is_string())
    throw engine::ContentError("settings/application.json", "/" + key,
                               "expected the application's " + key + " as a string");
  return settings[key].get<std::string>();
}

std::string ReadOptionalApplicationSetting(const engine::ContentLibrary& content, const std::string& key) {
  if (!std::filesystem::is_regular_file(content.root() / "settings" / "application.json")) return {};
  const auto settings = content.ReadJson("settings/application.json");
  if (settings.is_object() && !settings.contains(key)) return {};
  return ReadApplicationSetting(content, key);
}
