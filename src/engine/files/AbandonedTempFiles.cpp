#include "engine/files/AbandonedTempFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>

#include "engine/diagnostics/Log.h"
#include "engine/files/FileDescriptor.h"

namespace engine {

namespace {

// Only a file nobody holds locked is taken, and only while we hold its lock, so a writer that locks its
// new file a moment after creating it finds out (its file then has no link) instead of writing into nothing.
void RemoveIfAbandoned(const std::filesystem::path& file, std::string_view leftBy) {
  const FileDescriptor descriptor(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!descriptor.IsOpen()) return;
  struct stat opened {};
  struct stat named {};
  if (::fstat(descriptor.Get(), &opened) == 0 && S_ISREG(opened.st_mode) &&
      ::flock(descriptor.Get(), LOCK_EX | LOCK_NB) == 0 && ::lstat(file.c_str(), &named) == 0 &&
      named.st_dev == opened.st_dev && named.st_ino == opened.st_ino && ::unlink(file.c_str()) == 0)
    Log::Info("Removed the temporary file {} that {} left", file.string(), leftBy);
}

}  // namespace

bool IsLowerHexDigits(std::string_view digits) {
  return std::all_of(digits.begin(), digits.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

void RemoveAbandonedTempFiles(const std::filesystem::path& directory, bool (*isTempName)(std::string_view name),
                              std::string_view leftBy) {
  std::error_code error;
  for (std::filesystem::directory_iterator entry(directory, error), end; !error && entry != end;
       entry.increment(error)) {
    if (isTempName(entry->path().filename().string())) RemoveIfAbandoned(entry->path(), leftBy);
  }
}

}  // namespace engine
