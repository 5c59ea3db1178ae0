/*
 * Works out the application's identifier, its data folder and the location of its assets. An
 * override wins; otherwise the data folder comes from the environment or the user's home, and the
 * assets from the program's packaged folder. Resolve settles and checks the identifier first,
 * because both default data folders end in it. Bad input throws, so a caller gets a complete
 * result or none.
 */
#include "engine/runtime/ApplicationPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/files/ProgramFolders.h"

namespace engine {

namespace {

// Longest file name most file systems accept.
constexpr std::size_t kMaxIdentifierLength = 255;

// The identifier becomes a folder name, so it must not be able to climb out of or into other folders.
void RequireSafeIdentifier(const std::string& identifier) {
  // The parameter is unsigned char because std::isalnum is undefined for the negative values a
  // plain char may hold.
  const auto isAllowed = [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '_' || c == '-'; };
  if (identifier.empty() || identifier == "." || identifier == ".." || identifier.size() > kMaxIdentifierLength ||
      !std::all_of(identifier.begin(), identifier.end(), isAllowed)) {
    throw std::invalid_argument("application identifier '" + identifier +
                                "' must be a single folder name of letters, digits, '.', '_' or '-' "
                                "(not '.' or '..', at most 255 characters)");
  }
}

// An unset, empty or relative variable does not count, as the XDG base directory rules require.
std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') {
    return std::nullopt;
  }
  std::filesystem::path path(value);
  if (!path.is_absolute()) {
    return std::nullopt;
  }
  return path;
}

std::filesystem::path HomeFolder() {
  if (auto home = AbsoluteFromEnvironment("HOME")) {
    return *home;
  }
  // sysconf returns -1 when it has no size to suggest, and 16384 bytes are used then.
  long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && std::filesystem::path(found->pw_dir).is_absolute()) {
    // pw_dir points into buffer, so the path returned must be a copy made before buffer is freed.
    return found->pw_dir;
  }
  throw std::runtime_error("cannot find the home folder: HOME is not an absolute path and the user has no home entry");
}

bool IsWebAddress(std::string_view location) {
  const auto startsWith = [&](std::string_view scheme) {
    return location.size() >= scheme.size() &&
           std::equal(scheme.begin(), scheme.end(), location.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
  };
  return startsWith("http://") || startsWith("https://");
}

template <class Value>
const Value& RequireNonEmpty(const Value& value, const char* what) {
  if (value.empty()) {
    throw std::invalid_argument(std::string(what) + " override is empty");
  }
  return value;
}

}  // namespace

ApplicationPaths ApplicationPaths::Resolve(const std::string& defaultIdentifier, const PathOverrides& overrides) {
  ApplicationPaths paths;
  paths.identifier = overrides.identifier ? *overrides.identifier : defaultIdentifier;
  RequireSafeIdentifier(paths.identifier);

  if (overrides.dataDir) {
    paths.persistentDataPath = std::filesystem::absolute(RequireNonEmpty(*overrides.dataDir, "data folder"));
  } else if (auto dataHome = AbsoluteFromEnvironment("XDG_DATA_HOME")) {
    paths.persistentDataPath = *dataHome / paths.identifier;
  } else {
    paths.persistentDataPath = HomeFolder() / ".local" / "share" / paths.identifier;
  }

  // The emptiness check sits in this first condition, so it has already run when the next branch
  // uses the override. A web address stays text, as std::filesystem::absolute would take it for a
  // relative folder.
  if (overrides.assets && IsWebAddress(RequireNonEmpty(*overrides.assets, "assets"))) {
    paths.streamingAssetsPath = *overrides.assets;
  } else if (overrides.assets) {
    paths.streamingAssetsPath = std::filesystem::absolute(*overrides.assets).string();
  } else {
    paths.streamingAssetsPath = ProgramFolders::OfThisProgram().packaged.string();
  }
  return paths;
}

}  // namespace engine
