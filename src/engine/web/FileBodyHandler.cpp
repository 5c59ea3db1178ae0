#include "engine/web/FileBodyHandler.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "engine/files/TrailingDigest.h"
#include "engine/web/WebErrors.h"

namespace engine {

FileBodyHandler::FileBodyHandler(std::filesystem::path path, bool removeFileOnAbort)
    : _path(std::move(path)), _removeFileOnAbort(removeFileOnAbort) {}

FileBodyHandler::FileBodyHandler(FileBodyHandler&& other) noexcept
    : _path(std::move(other._path)),
      _removeFileOnAbort(other._removeFileOnAbort),
      _created(std::exchange(other._created, false)),
      _descriptor(std::exchange(other._descriptor, -1)),
      _size(std::exchange(other._size, 0)),
      _writebackFrom(std::exchange(other._writebackFrom, 0)),
      _pending(std::move(other._pending)),
      _expected(std::move(other._expected)),
      _freeSpace(std::move(other._freeSpace)),
      _digest(std::move(other._digest)),
      _found(std::move(other._found)) {}

FileBodyHandler& FileBodyHandler::operator=(FileBodyHandler&& other) noexcept {
  if (this != &other) {
    Close();
    _path = std::move(other._path);
    _removeFileOnAbort = other._removeFileOnAbort;
    _created = std::exchange(other._created, false);
    _descriptor = std::exchange(other._descriptor, -1);
    _size = std::exchange(other._size, 0);
    _writebackFrom = std::exchange(other._writebackFrom, 0);
    _pending = std::move(other._pending);
    _expected = std::move(other._expected);
    _freeSpace = std::move(other._freeSpace);
    _digest = std::move(other._digest);
    _found = std::move(other._found);
  }
  return *this;
}

FileBodyHandler::~FileBodyHandler() { Close(); }

namespace {

// An unnamed file in `directory`, locked, or -1 with errno set. EOPNOTSUPP, EISDIR or EINVAL mean that the
// file system or the kernel offers no unnamed files.
int OpenLockedUnnamedFile(const std::filesystem::path& directory) {
  const int descriptor = ::open(directory.empty() ? "." : directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0644);
  if (descriptor < 0) return -1;
  if (::flock(descriptor, LOCK_EX) != 0) {
    const int error = errno;
    ::close(descriptor);
    errno = error;
    return -1;
  }
  return descriptor;
}

bool MeansNoUnnamedFiles(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

}  // namespace

void FileBodyHandler::Open(std::optional<std::uint64_t> sourceSize) {
  CheckFreeSpace(sourceSize);
  OpenLocked();
  if (_expected) _digest = std::make_unique<TrailingDigest>(_descriptor);
}

void FileBodyHandler::CheckFreeSpace(std::optional<std::uint64_t> sourceSize) const {
  const auto needed = _expected ? std::optional(_expected->size) : sourceSize;
  if (!needed || !_freeSpace) return;
  const auto folder = _path.parent_path();
  const auto free = _freeSpace(folder.empty() ? "." : folder);
  if (free && *free < *needed)
    ThrowStorageError(ENOSPC, fmt::format("{} bytes are needed and {} free for", *needed, *free), _path);
}

void FileBodyHandler::OpenLocked() {
  // The file is locked before it gets its name, so a sweep of abandoned files never sees it unlocked.
  const int unnamed = OpenLockedUnnamedFile(_path.parent_path());
  if (unnamed >= 0) {
    const std::string handle = "/proc/self/fd/" + std::to_string(unnamed);
    if (::linkat(AT_FDCWD, handle.c_str(), AT_FDCWD, _path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      _descriptor = unnamed;
      _created = true;
      return;
    }
    const int error = errno;
    ::close(unnamed);
    // Without /proc the unnamed file cannot be named; anything else is the failure of the name itself.
    if (error != ENOENT || !std::filesystem::exists("/proc/self/fd")) ThrowStorageError(error, "Cannot create", _path);
  } else if (!MeansNoUnnamedFiles(errno)) {
    ThrowStorageError(errno, "Cannot create", _path);
  }
  OpenNamedThenLock();
}

void FileBodyHandler::OpenNamedThenLock() {
  const int descriptor = ::open(_path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (descriptor < 0) ThrowStorageError(errno, "Cannot create", _path);
  _descriptor = descriptor;
  _created = true;
  if (::flock(_descriptor, LOCK_EX) != 0) {
    const int error = errno;
    Close();
    ::unlink(_path.c_str());
    ThrowStorageError(error, "Cannot lock", _path);
  }
  // A sweep of abandoned files may have taken the file between its creation and the lock.
  struct stat status {};
  if (::fstat(_descriptor, &status) != 0 || status.st_nlink == 0) {
    Close();
    ThrowStorageError(ENOENT, "Another process removed", _path);
  }
}

namespace {

constexpr std::size_t kBlockBytes = 1024 * 1024;

}  // namespace

void FileBodyHandler::Write(const char* data, std::size_t size) {
  if (_pending.size() + size < kBlockBytes) {
    if (_pending.capacity() < kBlockBytes) _pending.reserve(kBlockBytes);
    _pending.insert(_pending.end(), data, data + size);
    return;
  }
  if (!_pending.empty()) {
    const std::size_t taken = kBlockBytes - _pending.size();
    _pending.insert(_pending.end(), data, data + taken);
    data += taken;
    size -= taken;
    Flush();
  }
  // A piece as large as a block goes straight to the file, without a copy.
  if (size >= kBlockBytes)
    Store(data, size);
  else
    _pending.insert(_pending.end(), data, data + size);
}

void FileBodyHandler::Flush() {
  if (_pending.empty()) return;
  Store(_pending.data(), _pending.size());
  _pending.clear();
}

void FileBodyHandler::Store(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::pwrite(_descriptor, data, size, static_cast<off_t>(_size));
    if (written < 0) {
      if (errno == EINTR) continue;
      ThrowStorageError(errno, "Cannot write", _path);
    }
    data += written;
    size -= static_cast<std::size_t>(written);
    _size += static_cast<std::uint64_t>(written);
  }
  if (_digest) _digest->Stored(_size);
  StartWriteback();
}

long FileBodyHandler::CopyFrom(int source, std::int64_t* sourceOffset, std::size_t length) {
  Flush();
  off64_t inOffset = *sourceOffset;
  auto outOffset = static_cast<off64_t>(_size);
  const ssize_t copied = ::copy_file_range(source, &inOffset, _descriptor, &outOffset, length, 0);
  if (copied > 0) {
    *sourceOffset = inOffset;
    _size += static_cast<std::uint64_t>(copied);
    if (_digest) _digest->Stored(_size);
    StartWriteback();
  }
  return copied;
}

void FileBodyHandler::StartWriteback() {
  // Sends what has been stored to the disk while the rest is still coming, so the flush at the end waits
  // for the last few MiB instead of the whole file. Only a hint: the flush reports any error.
  constexpr std::uint64_t kWritebackBytes = 8 * 1024 * 1024;
  if (_size - _writebackFrom < kWritebackBytes) return;
  ::sync_file_range(_descriptor, static_cast<off64_t>(_writebackFrom), static_cast<off64_t>(_size - _writebackFrom),
                    SYNC_FILE_RANGE_WRITE);
  _writebackFrom = _size;
}

void FileBodyHandler::Finish() {
  Flush();
  // The digest's last reads run beside the flush.
  const int flushError = ::fsync(_descriptor) == 0 ? 0 : errno;
  if (_digest) {
    try {
      _found = _digest->Finish(_size);
    } catch (const std::system_error& error) {
      ThrowStorageError(error.code().value(), "Cannot read back", _path);
    }
    _digest.reset();
  }
  if (flushError != 0) ThrowStorageError(flushError, "Cannot flush", _path);
}

std::optional<std::string> FileBodyHandler::Mismatch() const {
  if (!_expected || _found == _expected) return std::nullopt;
  if (!_found) return "the file was not finished";
  return fmt::format("expected {} bytes with SHA-256 {}, found {} bytes with SHA-256 {}", _expected->size,
                     _expected->sha256, _found->size, _found->sha256);
}

void FileBodyHandler::Abort() {
  // Removed before it is closed, so nobody else ever takes it for abandoned.
  if (_removeFileOnAbort && _created) ::unlink(_path.c_str());
  _pending.clear();
  Close();
}

void FileBodyHandler::Close() {
  _digest.reset();  // it reads the file
  if (_descriptor >= 0) ::close(std::exchange(_descriptor, -1));
}

}  // namespace engine
