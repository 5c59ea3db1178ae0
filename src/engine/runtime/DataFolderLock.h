#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/files/FileDescriptor.h"
#include "engine/runtime/DataFolderNames.h"

namespace engine {

// Another running program holds the data folder.
class DataFolderInUseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One running application per data folder, so that no run saves over what another saved: an exclusive lock
// on the lock file in the folder, held on an open descriptor, which the kernel drops with the process however
// it ends (kill -9 included). The process id written into the file is only for the message of a run refused.
class DataFolderLock {
 public:
  // Takes the folder's lock, creating the folder and the file when missing. Throws DataFolderInUseError when
  // another process holds it, having changed nothing. A lock file that cannot be used (a folder in its place,
  // a read-only folder) leaves the run without the lock, with the reason in problem().
  explicit DataFolderLock(const std::filesystem::path& folder);

  bool held() const { return _descriptor.IsOpen(); }
  const std::optional<std::string>& problem() const { return _problem; }

 private:
  FileDescriptor _descriptor;
  std::optional<std::string> _problem;
};

}  // namespace engine
