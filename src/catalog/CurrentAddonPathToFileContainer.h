#pragma once

#include <optional>
#include <string>

// Where the latest successful installation stored its add-on file. Main thread only; lives for the
// process and is never stored.
class CurrentAddonPathToFileContainer {
 public:
  CurrentAddonPathToFileContainer() = delete;

  static const std::optional<std::string>& PathToFile() { return _pathToFile; }
  // Ignores an empty path, keeping the previous one.
  static void SetPathToFile(const std::string& pathToFile) {
    if (!pathToFile.empty()) _pathToFile = pathToFile;
  }

 private:
  static inline std::optional<std::string> _pathToFile;
};
