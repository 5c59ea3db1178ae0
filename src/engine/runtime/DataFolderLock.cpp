#include "engine/runtime/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

#include "engine/diagnostics/PrintableText.h"
#include "engine/files/RegularFile.h"

namespace engine {

namespace {

// The holder's process id as it wrote it; only digits are taken from a file anyone may have written.
std::string HolderOf(const FileDescriptor& lockFile) {
  char text[24] = {};
  const ssize_t length = ::pread(lockFile.Get(), text, sizeof text - 1, 0);
  std::string digits;
  for (ssize_t i = 0; i < length && std::isdigit(static_cast<unsigned char>(text[i])) != 0; ++i) digits += text[i];
  return digits.empty() ? "another run of the program" : "another run of the program (process " + digits + ")";
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
  const auto file = folder / data_folder::kInstanceLock;
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  FileDescriptor lockFile;
  try {
    lockFile = OpenRegularFile(file, O_RDWR | O_CREAT);
  } catch (const FileAccessError& error) {
    _problem = FileProblemLine(file.string(), "", std::string("the lock file ") + error.what());
    return;
  }
  if (::flock(lockFile.Get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK) {
      _problem = FileProblemLine(file.string(), "", std::string("the lock cannot be taken: ") + std::strerror(errno));
      return;
    }
    throw DataFolderInUseError("The data folder " + folder.string() + " is in use by " + HolderOf(lockFile));
  }
  const std::string holder = std::to_string(::getpid()) + "\n";
  // Without the process id the lock holds all the same; only another run's message lacks it.
  [[maybe_unused]] const bool recorded = ::ftruncate(lockFile.Get(), 0) == 0 && lockFile.WriteAll(holder);
  _descriptor = std::move(lockFile);
}

}  // namespace engine
