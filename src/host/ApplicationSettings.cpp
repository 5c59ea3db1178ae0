/*
 * Reads the application's settings file once, if it exists, and looks up its string values by key.
 */
#include "host/ApplicationSettings.h"

#include <filesystem>

#include "engine/content/ContentError.h"
#include "engine/runtime/ContentLibrary.h"

namespace {
constexpr const char* kFile = "settings/application.json";
}

ApplicationSettings::ApplicationSettings(const engine::ContentLibrary& content) {
  if (std::filesystem::is_regular_file(content.folder().Resolve(kFile))) _settings = content.ReadJson(kFile);
}

std::string ApplicationSettings::Text(const std::string& key) const {
  // The order matters: the file, its object root and the key are checked before indexing, since a
  // const JSON object must not be indexed by a missing key.
  if (!_settings || !_settings->is_object() || !_settings->contains(key) || !(*_settings)[key].is_string())
    throw engine::ContentError(kFile, "/" + key, "expected the application's " + key + " as a string");
  return (*_settings)[key].get<std::string>();
}

std::string ApplicationSettings::OptionalText(const std::string& key) const {
  if (!_settings || (_settings->is_object() && !_settings->contains(key))) return {};
  return Text(key);
}
