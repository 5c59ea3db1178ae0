#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Values given on the command line or by tests that take precedence over the platform defaults.
struct PathOverrides {
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::string> assets;  // a folder or an http(s):// base address
  std::optional<std::string> identifier;
};

// Where the application keeps its own data and finds its packaged assets.
struct ApplicationPaths {
  std::string identifier;                    // application id, e.g. "com.example.app"
  std::filesystem::path persistentDataPath;  // always absolute
  std::string streamingAssetsPath;           // an absolute folder, or an http(s):// base address as given

  // Data: override, else $XDG_DATA_HOME/<identifier>, else $HOME/.local/share/<identifier>.
  // Assets: override, else the program's packaged folder (ProgramFolders::OfThisProgram()).
  // Throws std::invalid_argument for an identifier that is not a single safe path component or an
  // empty override, and std::runtime_error when no home folder can be found.
  static ApplicationPaths Resolve(const std::string& defaultIdentifier, const PathOverrides& overrides);
};

}  // namespace engine
