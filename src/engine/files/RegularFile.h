#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/files/FileDescriptor.h"

namespace engine {

// Why a file the program opens itself cannot be used. The message follows the file's name, which the caller
// gives in its own terms: "is a FIFO, not a regular file", "cannot be opened: Permission denied".
class FileAccessError : public std::runtime_error {
 public:
  enum class Reason { Missing, NotARegularFile, TooLarge, Failed };
  FileAccessError(Reason reason, const std::string& problem) : std::runtime_error(problem), _reason(reason) {}
  Reason reason() const { return _reason; }

 private:
  Reason _reason;
};

// Opens a regular file with `flags` (O_RDONLY, or writing flags such as O_WRONLY | O_APPEND | O_CREAT) and
// never waits on it: anything else, however it was reached (a link included), is refused at once, so a FIFO
// cannot hold the program in open() and a device cannot feed it without end. Throws FileAccessError.
FileDescriptor OpenRegularFile(const std::filesystem::path& file, int flags, unsigned int mode = 0644);

// Opens a regular file for appending lines, creating it and its folders when missing. A run killed in the
// middle of a line left it torn; the next line starts on a fresh one, so the torn one spoils nothing after
// it. Throws FileAccessError.
FileDescriptor OpenForAppendingLines(const std::filesystem::path& file);

// The whole of a regular file of at most `limit` bytes (a file that grows past it while it is read counts
// as larger). Throws FileAccessError.
std::string ReadWholeFile(const std::filesystem::path& file, std::size_t limit);
// The first `bytes` bytes of a regular file, or all of a shorter one. Throws FileAccessError.
std::string ReadFileStart(const std::filesystem::path& file, std::size_t bytes);

// "4 MiB", "64 KiB" or "1000 bytes", for messages about limits.
std::string SizeText(std::size_t bytes);

}  // namespace engine
