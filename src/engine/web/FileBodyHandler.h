#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/files/FreeSpace.h"
#include "engine/files/Sha256.h"

namespace engine {

class TrailingDigest;

// Stores a request's body in a file. The request's worker thread opens, writes and finishes it, and the
// request closes it when it is released; nothing else touches it meanwhile.
//
// The file is created exclusively (an existing file or link at the path is never followed or replaced) and
// holds an exclusive flock(2) from before it has its name until it is closed, so another process can tell
// a file being written, or waiting to be moved into place, from one that a killed run left behind: the
// lock goes away with its process.
//
// Given the digest the body is expected to have, it digests what it stores as it goes (engine/files/
// TrailingDigest.h) and tells, once finished, whether the file is that one; a copy then keeps it or not.
class FileBodyHandler {
 public:
  explicit FileBodyHandler(std::filesystem::path path, bool removeFileOnAbort = false);
  FileBodyHandler(FileBodyHandler&& other) noexcept;
  FileBodyHandler& operator=(FileBodyHandler&& other) noexcept;
  ~FileBodyHandler();

  const std::filesystem::path& Path() const { return _path; }

  // Before Open.
  void ExpectDigest(FileDigest expected) { _expected = std::move(expected); }
  // How Open tells the free space; the real file system's unless set. Before Open.
  void SetFreeSpaceMeasure(FreeSpaceMeasure measure) { _freeSpace = std::move(measure); }

  // Failures throw the storage error of errno's kind (engine/web/WebErrors.h). The body needs the expected
  // digest's size, or else `sourceSize` when the source tells it: where the file system has less room than
  // that free, nothing is created and the error is ENOSPC's.
  void Open(std::optional<std::uint64_t> sourceSize = std::nullopt);
  bool IsOpen() const { return _descriptor >= 0; }
  // Bytes taken so far, those still held for the next block included.
  std::uint64_t Size() const { return _size + _pending.size(); }
  // Appends, at explicit offsets (pwrite), so nothing depends on the file position. Small pieces are held
  // and written as one block: a network delivers a body in pieces of a few KiB, and one write each costs
  // the copy and, at the end, the flush.
  void Write(const char* data, std::size_t size);
  // Writes what is held. Finish and CopyFrom do it themselves.
  void Flush();
  // Appends up to `length` bytes of `source` from `*sourceOffset` inside the kernel (copy_file_range),
  // advancing it. Returns the bytes copied, 0 at the source's end, or -1 with errno set.
  long CopyFrom(int source, std::int64_t* sourceOffset, std::size_t length);
  // Flushes the file to the disk, so a later move cannot expose a file the disk does not hold. It stays open
  // and locked.
  void Finish();
  // After Finish, with an expected digest: how the stored file differs from it ("expected 5 bytes with
  // SHA-256 …, found 4 bytes with SHA-256 …"), or nothing when it is that file. Nothing without one.
  std::optional<std::string> Mismatch() const;
  // Removes the file, when removal on abort was asked for and this handler created it, and closes it.
  void Abort();
  // Closes the file, which lets go of its lock. The destructor closes too.
  void Close();

 private:
  void OpenLocked();
  void OpenNamedThenLock();
  void Store(const char* data, std::size_t size);
  void StartWriteback();
  void CheckFreeSpace(std::optional<std::uint64_t> sourceSize) const;

  std::filesystem::path _path;
  bool _removeFileOnAbort;
  bool _created = false;
  int _descriptor = -1;
  std::uint64_t _size = 0;
  std::uint64_t _writebackFrom = 0;
  std::vector<char> _pending;
  std::optional<FileDigest> _expected;
  FreeSpaceMeasure _freeSpace = FreeBytesOfFileSystem;
  std::unique_ptr<TrailingDigest> _digest;
  std::optional<FileDigest> _found;
};

}  // namespace engine
