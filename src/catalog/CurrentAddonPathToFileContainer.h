#pragma once

#include <optional>
#include <string>

// Where the add-on file of the current choice is stored: the latest successful installation's, or the
// installed add-on whose page is shown. Main thread only; lives for the
// process and is never stored.
class CurrentAddonPathToFileContainer {
 public:
  CurrentAddonPathToFileContainer() = delete;

  static const std::optional<std::string>& PathToFile() { return _pathToFile; }
  // Ignores an empty path, keeping the previous one.
  static void SetPathToFile(const std::string& pathToFile) {
    if (!pathToFile.empty()) _pathToFile = pathToFile;
  }
  // Once the file is gone.
  static void Clear() { _pathToFile.reset(); }

 private:
  static inline std::optional<std::string> _pathToFile;
};
