#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "engine/files/Sha256.h"

namespace engine {

// Digests a file while one writer appends to it, on a thread of its own that trails the writer: it reads back
// what the writer has stored, which the page cache still holds, so the digest is of the file's own bytes and
// its cost runs beside the copy instead of after it.
class TrailingDigest {
 public:
  // `descriptor` is open for reading and stays open until Finish has returned or the digest is destroyed.
  explicit TrailingDigest(int descriptor);
  // Stops the thread without waiting for the rest of the file.
  ~TrailingDigest();
  TrailingDigest(const TrailingDigest&) = delete;
  TrailingDigest& operator=(const TrailingDigest&) = delete;

  // The writer: the file holds `size` bytes now.
  void Stored(std::uint64_t size);
  // The writer: the file is complete at `size` bytes. Waits until all of it is digested. Throws
  // std::system_error with errno's code when reading back failed.
  FileDigest Finish(std::uint64_t size);

 private:
  void Follow();

  const int _descriptor;
  std::mutex _mutex;
  std::condition_variable _changed;
  std::uint64_t _stored = 0;
  std::uint64_t _digested = 0;
  bool _stopping = false;
  int _readError = 0;
  Sha256 _hash;
  std::thread _thread;
};

}  // namespace engine
