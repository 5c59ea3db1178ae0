#pragma once

#include <string>

namespace engine {
class ContentLibrary;
}

// A text of the content's settings/application.json (its "identifier", "name" or "icon"): the application's
// identity is data, so a build for another store entry changes the content, not the code. Throws a
// ContentError naming the key when it is missing or not a string.
std::string ReadApplicationSetting(const engine::ContentLibrary& content, const std::string& key);

// The same for a text content may leave out: empty when the file or the key is missing.
std::string ReadOptionalApplicationSetting(const engine::ContentLibrary& content, const std::string& key);
