#include "platform/java/ProgramLookup.h"

#include <unistd.h>

#include <algorithm>
#include <system_error>

namespace platform::java {

std::optional<std::filesystem::path> FindProgram(std::string_view name, std::string_view searchPath) {
  if (name.empty()) return std::nullopt;
  if (name.find('/') != std::string_view::npos) {
    // Missing is told here rather than by posix_spawn, which may also report a failed exec as a child that
    // exits with 127 (qemu-user's, for one).
    std::error_code ignored;
    if (!std::filesystem::exists(name, ignored)) return std::nullopt;
    return std::filesystem::path(name);
  }
  std::size_t start = 0;
  while (start <= searchPath.size()) {
    const std::size_t end = std::min(searchPath.find(':', start), searchPath.size());
    const std::filesystem::path folder(searchPath.substr(start, end - start));
    start = end + 1;
    if (!folder.is_absolute()) continue;
    const auto candidate = folder / name;
    std::error_code ignored;
    if (std::filesystem::is_regular_file(candidate, ignored) && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

}  // namespace platform::java
