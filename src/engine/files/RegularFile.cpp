#include "engine/files/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace engine {

namespace {

std::string KindOfFile(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "a special file";
}

[[noreturn]] void FailNotRegular(const std::string& found) {
  throw FileAccessError(FileAccessError::Reason::NotARegularFile, "is " + found + ", not a regular file");
}

[[noreturn]] void FailTooLarge(std::size_t limit) {
  throw FileAccessError(FileAccessError::Reason::TooLarge, "is larger than the limit of " + SizeText(limit));
}

// Up to `most` bytes from where `descriptor` stands, fewer at the file's end.
std::string ReadAtMost(const FileDescriptor& descriptor, std::size_t most, std::size_t expected) {
  std::string contents;
  contents.reserve(std::min(expected, most));
  char buffer[16 * 1024];
  while (contents.size() < most) {
    const ssize_t count = ::read(descriptor.Get(), buffer, std::min(sizeof buffer, most - contents.size()));
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      throw FileAccessError(FileAccessError::Reason::Failed, std::string("cannot be read: ") + std::strerror(errno));
    }
    contents.append(buffer, static_cast<std::size_t>(count));
  }
  return contents;
}

}  // namespace

// The largest unit that divides the count exactly is used, so nothing is rounded: 65536 gives "64
// KiB", 1536 gives "1536 bytes". Zero is divisible by both units and is kept out of them to read
// "0 bytes".
std::string SizeText(std::size_t bytes) {
  constexpr std::size_t kKiB = 1024;
  if (bytes != 0 && bytes % (kKiB * kKiB) == 0) return std::to_string(bytes / (kKiB * kKiB)) + " MiB";
  if (bytes != 0 && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
  return std::to_string(bytes) + " bytes";
}

FileDescriptor OpenRegularFile(const std::filesystem::path& file, int flags, unsigned int mode) {
  // Without O_NONBLOCK, opening a FIFO waits for its other end for as long as it takes.
  FileDescriptor descriptor(::open(file.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode));
  if (!descriptor.IsOpen()) {
    // Saved at once, since the stat below may change errno.
    const int error = errno;
    struct stat status {};
    // A FIFO without a reader or a socket refuses a non-blocking writer; a folder refuses any writer.
    if ((error == ENXIO || error == EISDIR) && ::stat(file.c_str(), &status) == 0)
      FailNotRegular(KindOfFile(status.st_mode));
    throw FileAccessError(error == ENOENT ? FileAccessError::Reason::Missing : FileAccessError::Reason::Failed,
                          std::string("cannot be opened: ") + std::strerror(error));
  }
  struct stat status {};
  // Asks about the descriptor and not the path, so the file examined is the one that was opened,
  // even if the name now leads elsewhere.
  if (::fstat(descriptor.Get(), &status) != 0)
    throw FileAccessError(FileAccessError::Reason::Failed, std::string("cannot be examined: ") + std::strerror(errno));
  if (!S_ISREG(status.st_mode)) FailNotRegular(KindOfFile(status.st_mode));
  // Regular files never block; the flag goes, so nothing later mistakes this one for a non-blocking stream.
  ::fcntl(descriptor.Get(), F_SETFL, ::fcntl(descriptor.Get(), F_GETFL) & ~O_NONBLOCK);
  return descriptor;
}

FileDescriptor OpenForAppendingLines(const std::filesystem::path& file) {
  std::error_code ignored;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
  // Read as well as write, to see the last byte.
  FileDescriptor descriptor = OpenRegularFile(file, O_RDWR | O_APPEND | O_CREAT);
  struct stat status {};
  // Starting as a newline, it leaves an empty file, or one whose size or last byte cannot be read,
  // without an extra line end.
  char last = '\n';
  if (::fstat(descriptor.Get(), &status) == 0 && status.st_size > 0 &&
      ::pread(descriptor.Get(), &last, 1, status.st_size - 1) == 1 && last != '\n' && !descriptor.WriteAll("\n"))
    throw FileAccessError(FileAccessError::Reason::Failed, std::string("cannot be written: ") + std::strerror(errno));
  return descriptor;
}

std::string ReadWholeFile(const std::filesystem::path& file, std::size_t limit) {
  const FileDescriptor descriptor = OpenRegularFile(file, O_RDONLY);
  struct stat status {};
  if (::fstat(descriptor.Get(), &status) == 0 && static_cast<std::uintmax_t>(status.st_size) > limit)
    FailTooLarge(limit);
  // One byte past the limit tells a file that grew past it while it was read.
  std::string contents = ReadAtMost(descriptor, limit + 1, static_cast<std::size_t>(status.st_size));
  if (contents.size() > limit) FailTooLarge(limit);
  return contents;
}

std::string ReadFileStart(const std::filesystem::path& file, std::size_t bytes) {
  return ReadAtMost(OpenRegularFile(file, O_RDONLY), bytes, bytes);
}

}  // namespace engine
