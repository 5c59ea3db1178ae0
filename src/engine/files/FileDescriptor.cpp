/*
 * Owns one POSIX descriptor through moves, writes and closing, with -1 standing for none, so that
 * ownership stays with a single object.
 */
#include "engine/files/FileDescriptor.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace engine {

FileDescriptor::~FileDescriptor() {
  if (_descriptor >= 0) ::close(_descriptor);
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept : _descriptor(std::exchange(other._descriptor, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    if (_descriptor >= 0) ::close(_descriptor);
    _descriptor = std::exchange(other._descriptor, -1);
  }
  return *this;
}

bool FileDescriptor::WriteAll(std::string_view data) const {
  while (!data.empty()) {
    const ssize_t written = ::write(_descriptor, data.data(), data.size());
    if (written < 0) {
      // A signal arrived before anything was written, so the same bytes are tried again.
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

int FileDescriptor::Close() {
  // The member becomes -1 before close runs, so the destructor will not close the same number
  // again, even after an error.
  const int result = ::close(std::exchange(_descriptor, -1));
  return result == 0 ? 0 : errno;
}

}  // namespace engine
