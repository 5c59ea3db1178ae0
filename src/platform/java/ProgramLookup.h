#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform::java {

// The file a program name stands for: a name with a slash is that path when something is there; any other
// is looked up in the folders of `searchPath` (a PATH value) in order, the first executable regular file
// winning. Empty and relative entries are skipped, so a name never finds a program in the current folder.
// None when nothing fits.
std::optional<std::filesystem::path> FindProgram(std::string_view name, std::string_view searchPath);

}  // namespace platform::java
