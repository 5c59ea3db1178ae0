/*
 * Copies a local file into a body as if it were a download, answering with status 200 or 404, an
 * error text, or a stored exception. The size is read once at the start, and the loop then moves
 * one chunk at a time, looking for an abort before each and reporting progress after it. Copying
 * starts inside the kernel and changes over to reading and writing through a buffer when the
 * kernel declines the pair of files.
 */
#include "engine/web/LocalFileTransfer.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "engine/web/HttpStatusText.h"
#include "engine/web/WebErrors.h"

namespace engine::detail {

namespace {

// The most one round asks for, and so also how much may be copied between two looks at the abort
// flag.
constexpr std::size_t kChunkBytes = 4 * 1024 * 1024;
constexpr std::size_t kFallbackBlockBytes = 256 * 1024;

// Owns the descriptor, so every return path closes it; a copy would close it twice.
class SourceFile {
 public:
  explicit SourceFile(int descriptor) : _descriptor(descriptor) {}
  ~SourceFile() { ::close(_descriptor); }
  SourceFile(const SourceFile&) = delete;
  SourceFile& operator=(const SourceFile&) = delete;
  int Descriptor() const { return _descriptor; }

 private:
  int _descriptor;
};

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string PercentDecoded(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // "%20" becomes 2 * 16 + 0 = 32, a space. A '%' without two hex digits after it stays as it
    // is, and decoded text is not decoded again: "%2520" gives "%20".
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

// The kernel declines copy_file_range with these for a pair of files it cannot copy between.
bool MeansCopyUnsupported(int error) {
  return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EBADF;
}

TransferOutcome Aborted(FileBodyHandler& body) {
  body.Abort();
  return {0, TransferErrorText::kAborted, nullptr};
}

// Unlike Aborted, this leaves the body open with what it has taken so far.
TransferOutcome ReceiveFailed(const std::string& detail) {
  return {0, fmt::format("{}: {}", TransferErrorText::kReceiveFailed, detail), nullptr};
}

}  // namespace

std::string LocalPathOfLocation(const std::string& location) {
  constexpr std::string_view scheme = "file://";
  // A plain path is returned undecoded, so a '%' in a file name keeps its meaning.
  if (location.size() < scheme.size() || location.compare(0, scheme.size(), scheme) != 0) return location;
  std::string_view rest = std::string_view(location).substr(scheme.size());
  if (rest.starts_with("localhost/")) rest.remove_prefix(std::string_view("localhost").size());
  return PercentDecoded(rest);
}

TransferOutcome RunLocalFileTransfer(const std::string& path, FileBodyHandler& body, TransferShared& shared) {
  // Without O_NONBLOCK a FIFO holds the worker in open() for ever, past any abort; what is not a regular
  // file is refused below. On a regular file the flag changes nothing.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) return {404, HttpErrorText(404), nullptr};
    // A name too long, refused access: faults of the local storage, not of a transfer.
    return {0, {}, MakeStorageError(error, "Cannot read", path)};
  }
  const SourceFile source(descriptor);
  struct stat status {};
  // A folder, FIFO or device is answered like a missing file.
  if (::fstat(source.Descriptor(), &status) != 0 || !S_ISREG(status.st_mode)) return {404, HttpErrorText(404), nullptr};
  const auto size = static_cast<std::uint64_t>(status.st_size);
  ::posix_fadvise(source.Descriptor(), 0, 0, POSIX_FADV_SEQUENTIAL);

  try {
    body.Open(size);
    std::uint64_t copied = 0;
    bool kernelCopy = true;
    std::unique_ptr<char[]> block;
    // An empty file skips the loop, so the division by size never meets zero, and Finish still
    // completes an empty file.
    while (copied < size) {
      if (shared.IsAbortRequested()) return Aborted(body);
      const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(size - copied, kChunkBytes));
      ssize_t moved;
      if (kernelCopy) {
        // A throwaway offset: `copied` moves on in one place below, for both ways of copying.
        auto sourceOffset = static_cast<std::int64_t>(copied);
        moved = body.CopyFrom(source.Descriptor(), &sourceOffset, want);
        if (moved < 0) {
          const int error = errno;
          if (error == EINTR) continue;
          if (MeansCopyUnsupported(error)) {
            // Stays off for the rest of the file. The failed call copied nothing, so the buffer
            // takes over at the same offset.
            kernelCopy = false;
            continue;
          }
          std::rethrow_exception(MakeStorageError(error, "Cannot write", body.Path()));
        }
      } else {
        if (!block) block = std::make_unique<char[]>(kFallbackBlockBytes);
        moved =
            ::pread(source.Descriptor(), block.get(), std::min(want, kFallbackBlockBytes), static_cast<off_t>(copied));
        if (moved < 0) {
          if (errno == EINTR) continue;
          return ReceiveFailed(std::strerror(errno));
        }
        body.Write(block.get(), static_cast<std::size_t>(moved));
      }
      // Nothing moved although bytes were still due: the source has shrunk since its size was
      // read. Going on would loop for ever.
      if (moved == 0) return ReceiveFailed(fmt::format("the source ended after {} of {} bytes", copied, size));
      copied += static_cast<std::uint64_t>(moved);
      shared.SetProgress(static_cast<float>(static_cast<double>(copied) / static_cast<double>(size)));
    }
    // Catches an abort that came during the last chunk, before Finish spends time flushing to the
    // disk.
    if (shared.IsAbortRequested()) return Aborted(body);
    // Size also counts bytes still held in memory, so the comparison holds before Finish writes
    // them.
    if (body.Size() != size) return ReceiveFailed(fmt::format("stored {} of {} bytes", body.Size(), size));
    body.Finish();
  } catch (...) {
    // Whatever opening, writing or finishing the body throws reaches the caller inside the
    // outcome.
    return {0, {}, std::current_exception()};
  }
  shared.SetProgress(1);
  return {200, {}, nullptr};
}

}  // namespace engine::detail
