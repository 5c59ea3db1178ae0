#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {
class ContentLibrary;
}

// The content's settings/application.json (its "identifier", "name", "icon", "catalogVersion", and a published
// catalog's "catalogUrl" and "catalogPublicKey", empty for none), read once for
// all of them: the application's identity is data, so a build for another store entry changes the content,
// not the code.
class ApplicationSettings {
 public:
  // Reads the file when the content has one; content made for a test may have none.
  explicit ApplicationSettings(const engine::ContentLibrary& content);

  // A text the application needs. Throws a ContentError naming the key when it (or the file) is missing or
  // it is not a string.
  std::string Text(const std::string& key) const;
  // A text content may leave out: empty when the file or the key is missing.
  std::string OptionalText(const std::string& key) const;

 private:
  std::optional<nlohmann::json> _settings;
};
