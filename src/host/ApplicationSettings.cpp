#include "host/ApplicationSettings.h"

#include "engine/content/ContentError.h"
#include "engine/runtime/ContentLibrary.h"

ApplicationSettings ApplicationSettings::Read(const engine::ContentLibrary& content) {
  const auto settings = content.ReadJson("settings/application.json");
  const auto text = [&](const std::string& key) {
    if (!settings.is_object() || !settings.contains(key) || !settings[key].is_string())
      throw engine::ContentError("settings/application.json", "/" + key,
                                 "expected the application's " + key + " as a string");
    return settings[key].get<std::string>();
  };
  return {text("identifier"), text("name"), text("icon")};
}
