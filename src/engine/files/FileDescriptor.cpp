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

int FileDescriptor::Close() {
  const int result = ::close(std::exchange(_descriptor, -1));
  return result == 0 ? 0 : errno;
}

}  // namespace engine
