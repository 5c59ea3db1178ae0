#pragma once

#include <string_view>

namespace engine {

// An open POSIX file descriptor, closed on every path out of the scope that owns it.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int descriptor) : _descriptor(descriptor) {}
  ~FileDescriptor();
  FileDescriptor(FileDescriptor&& other) noexcept;
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int Get() const { return _descriptor; }
  bool IsOpen() const { return _descriptor >= 0; }

  // Writes all of `data`, however many writes it takes; false (errno set) when one fails.
  bool WriteAll(std::string_view data) const;

  // Closes it now and answers the error close reported (0 for none): write-back errors show up only here.
  int Close();

 private:
  int _descriptor = -1;
};

}  // namespace engine
