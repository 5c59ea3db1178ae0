/*
 * Gives a copy the file operations it needs to end as one whole file or none: inspecting a path,
 * making and clearing temporary files, deleting, and moving into place. A caller takes a path from
 * MakeTempFilePath, fills it, then hands it to MoveIntoPlaceIfAbsent, which refuses a destination
 * that exists. Failed system calls become storage errors built from errno, while InspectStoredPath
 * reports what it finds without throwing.
 */
#include "loading/StoredFiles.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "engine/files/AbandonedTempFiles.h"
#include "engine/web/WebErrors.h"

namespace Scripts::FileLoaders {

namespace {

constexpr std::string_view kTempSuffix = ".temp";
constexpr std::size_t kRandomDigits = 32;

// A rename or an unlink changes the folder, not the file, so on Linux the folder's own descriptor
// must be flushed to make the change last.
void SyncDirectory(const std::filesystem::path& directory) {
  const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) engine::ThrowStorageError(errno, "Cannot open", directory);
  const int result = ::fsync(descriptor);
  // Kept before close, which may set errno itself.
  const int error = errno;
  ::close(descriptor);
  if (result != 0) engine::ThrowStorageError(error, "Cannot flush", directory);
}

}  // namespace

std::filesystem::path MakeTempFilePath(const std::filesystem::path& directory) {
  std::random_device device;
  std::uniform_int_distribution<std::uint64_t> bits;
  // Two 64-bit draws padded to 16 digits each give 32, so with the five characters of the suffix a
  // name is 37 long, the length IsTempFileName asks for.
  const std::string name = fmt::format("{:016x}{:016x}{}", bits(device), bits(device), kTempSuffix);
  return directory / name;
}

bool IsTempFileName(std::string_view name) {
  return name.size() == kRandomDigits + kTempSuffix.size() && name.ends_with(kTempSuffix) &&
         engine::IsLowerHexDigits(name.substr(0, kRandomDigits));
}

void RemoveAbandonedTempFiles(const std::filesystem::path& directory) {
  engine::RemoveAbandonedTempFiles(directory, IsTempFileName, "an interrupted copy");
}

StoredPathContent InspectStoredPath(const std::filesystem::path& path) {
  struct stat followed {};
  if (::stat(path.c_str(), &followed) == 0)
    return S_ISREG(followed.st_mode) ? StoredPathContent::File : StoredPathContent::NotAFile;
  const int error = errno;
  struct stat own {};
  // stat follows links, so ENOENT may mean a missing path or a link whose target is missing; lstat
  // looks at the link itself and tells them apart.
  if ((error == ENOENT || error == ELOOP) && ::lstat(path.c_str(), &own) == 0 && S_ISLNK(own.st_mode))
    return StoredPathContent::DanglingLink;
  // Anything else (a folder on the way that cannot be searched, say) fails the operations that follow.
  return StoredPathContent::Nothing;
}

bool IsStoredFile(const std::filesystem::path& path) { return InspectStoredPath(path) == StoredPathContent::File; }

void ThrowNotAFileInTheWay(const std::filesystem::path& path) {
  struct stat followed {};
  if (::stat(path.c_str(), &followed) == 0 && S_ISDIR(followed.st_mode))
    engine::ThrowStorageError(EISDIR, "A folder is in the way of the file", path);
  engine::ThrowStorageError(EEXIST, "Something other than a file is in the way of", path);
}

bool CreateDirectoryChain(const std::filesystem::path& directory) {
  std::error_code error;
  const bool created = std::filesystem::create_directories(directory, error);
  if (error) engine::ThrowStorageError(error.value(), "Cannot create the folder", directory);
  return created;
}

void RemoveFileIfPresent(const std::filesystem::path& file) {
  if (::unlink(file.c_str()) != 0 && errno != ENOENT) engine::ThrowStorageError(errno, "Cannot delete", file);
}

void RemoveFileDurably(const std::filesystem::path& file) {
  RemoveFileIfPresent(file);
  // A bare file name has an empty parent path, which open would refuse, so the working directory
  // is named instead.
  SyncDirectory(file.parent_path().empty() ? "." : file.parent_path());
}

bool MoveIntoPlaceIfAbsent(const std::filesystem::path& source, const std::filesystem::path& destination) {
  if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE) != 0) {
    if (errno == EEXIST) return false;
    if (errno != EINVAL && errno != ENOSYS) engine::ThrowStorageError(errno, "Cannot move into place", destination);
    // A file system without the no-replace move: a hard link refuses an existing name just as atomically.
    if (::link(source.c_str(), destination.c_str()) != 0) {
      if (errno == EEXIST) return false;
      engine::ThrowStorageError(errno, "Cannot move into place", destination);
    }
    ::unlink(source.c_str());
  }
  // Both ways of moving end here. A throw from this flush comes after the move, so the destination
  // already exists then.
  SyncDirectory(destination.parent_path().empty() ? "." : destination.parent_path());
  return true;
}

}  // namespace Scripts::FileLoaders
