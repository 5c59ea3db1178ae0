#pragma once

#include <string>

namespace engine {
class ContentLibrary;
}

// The application's identity as the content's settings/application.json gives it: the application's
// identity is data, so a build for another store entry changes the content, not the code.
struct ApplicationSettings {
  std::string identifier;
  std::string name;
  std::string icon;  // a sprite key

  // Reads the file, once for all three. Throws a ContentError naming the key when one is missing or not a
  // string.
  static ApplicationSettings Read(const engine::ContentLibrary& content);
};
