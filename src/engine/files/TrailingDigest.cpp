#include "engine/files/TrailingDigest.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t kReadBytes = 1024 * 1024;

}  // namespace

TrailingDigest::TrailingDigest(int descriptor) : _descriptor(descriptor), _thread([this] { Follow(); }) {}

TrailingDigest::~TrailingDigest() {
  {
    const std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _changed.notify_all();
  _thread.join();
}

void TrailingDigest::Stored(std::uint64_t size) {
  {
    const std::lock_guard lock(_mutex);
    _stored = size;
  }
  _changed.notify_all();
}

FileDigest TrailingDigest::Finish(std::uint64_t size) {
  Stored(size);
  std::unique_lock lock(_mutex);
  _changed.wait(lock, [&] { return _digested == size || _readError != 0; });
  if (_readError != 0) throw std::system_error(_readError, std::generic_category(), "Cannot read back");
  // The thread waits for more with the lock let go, and touches the hash only after it has taken it again.
  return FileDigest{size, _hash.FinishHex()};
}

void TrailingDigest::Follow() {
  std::vector<char> buffer(kReadBytes);
  std::unique_lock lock(_mutex);
  for (;;) {
    _changed.wait(lock, [&] { return _stopping || _stored > _digested; });
    if (_stopping) return;
    const std::uint64_t from = _digested;
    const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(_stored - from, kReadBytes));
    lock.unlock();
    ssize_t read = 0;
    do read = ::pread(_descriptor, buffer.data(), count, static_cast<off_t>(from));
    while (read < 0 && errno == EINTR);
    const int error = read < 0 ? errno : 0;
    if (read > 0) _hash.Update(buffer.data(), static_cast<std::size_t>(read));
    lock.lock();
    // What the writer says it stored is there; finding less means someone cut the file short.
    if (read <= 0) _readError = read == 0 ? ENODATA : error;
    if (_readError != 0) {
      _changed.notify_all();
      return;
    }
    _digested += static_cast<std::uint64_t>(read);
    if (_digested == _stored) _changed.notify_all();
  }
}

}  // namespace engine
