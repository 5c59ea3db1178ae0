#include "engine/files/DurableReplace.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>
#include <system_error>

#include "engine/files/AbandonedTempFiles.h"
#include "engine/files/FileDescriptor.h"

namespace engine {

namespace {

constexpr std::string_view kTempSuffix = ".tmp";
constexpr std::size_t kRandomDigits = 16;

std::string RandomSuffix() {
  std::random_device device;
  const std::uint64_t bits = (static_cast<std::uint64_t>(device()) << 32) | device();
  return fmt::format(".{:0{}x}{}", bits, kRandomDigits, kTempSuffix);
}

struct LockedTemporary {
  std::filesystem::path path;
  FileDescriptor descriptor;
  int error = 0;  // why none was made
};

// A fresh temporary file beside `file`, created and locked. A sweep may take the file between its creation
// and its lock; it then has no link, and a fresh one is made.
LockedTemporary CreateLockedTemporary(const std::filesystem::path& directory, const std::filesystem::path& file) {
  LockedTemporary made;
  for (int attempt = 0; attempt < 8; ++attempt) {
    made.path = directory / (file.filename().string() + RandomSuffix());
    made.descriptor = FileDescriptor(::open(made.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    made.error = errno;
    // A name collision is only possible with another writer; a fresh name resolves it.
    if (!made.descriptor.IsOpen() && made.error == EEXIST) continue;
    if (!made.descriptor.IsOpen()) return made;
    struct stat status {};
    if (::flock(made.descriptor.Get(), LOCK_EX) != 0 || ::fstat(made.descriptor.Get(), &status) != 0) {
      made.error = errno;
      ::unlink(made.path.c_str());
      made.descriptor = FileDescriptor();
      return made;
    }
    if (status.st_nlink > 0) return made;
    made.error = EEXIST;
  }
  made.descriptor = FileDescriptor();
  return made;
}

}  // namespace

std::optional<std::string> ReplaceFileDurably(const std::filesystem::path& file, std::string_view contents) {
  const auto fail = [](std::string_view step, int error) -> std::optional<std::string> {
    return fmt::format("{}: {}", step, std::strerror(error));
  };

  const std::filesystem::path directory = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  std::error_code directoryError;
  std::filesystem::create_directories(directory, directoryError);
  if (directoryError) {
    return fail("cannot create its folder", directoryError.value());
  }

  LockedTemporary created = CreateLockedTemporary(directory, file);
  if (!created.descriptor.IsOpen()) {
    return fail("cannot create a temporary file", created.error);
  }
  const std::filesystem::path& temporary = created.path;
  FileDescriptor& fd = created.descriptor;
  // The lock lives as long as one descriptor of the file is open: this one holds it through the rename,
  // after `fd` is closed to see its write-back errors.
  const FileDescriptor lockHolder(::fcntl(fd.Get(), F_DUPFD_CLOEXEC, 0));

  const auto failAndRemove = [&](std::string_view step, int error) {
    ::unlink(temporary.c_str());
    return fail(step, error);
  };
  if (!fd.WriteAll(contents)) {
    return failAndRemove("cannot write the temporary file", errno);
  }
  if (::fsync(fd.Get()) != 0) {
    return failAndRemove("cannot flush the temporary file", errno);
  }
  if (const int closeError = fd.Close(); closeError != 0) {
    return failAndRemove("cannot close the temporary file", closeError);
  }
  if (::rename(temporary.c_str(), file.c_str()) != 0) {
    return failAndRemove("cannot replace the file", errno);
  }

  // The rename itself only becomes durable once the folder's entry list reaches the disk.
  FileDescriptor folder(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.IsOpen()) {
    return fail("saved, but cannot open its folder to flush it", errno);
  }
  if (::fsync(folder.Get()) != 0) {
    return fail("saved, but cannot flush its folder", errno);
  }
  return std::nullopt;
}

bool IsDurableReplaceTempName(std::string_view name) {
  const std::size_t formLength = 1 + kRandomDigits + kTempSuffix.size();
  if (name.size() <= formLength || !name.ends_with(kTempSuffix)) return false;
  const std::string_view form = name.substr(name.size() - formLength);
  return form.front() == '.' && IsLowerHexDigits(form.substr(1, kRandomDigits));
}

}  // namespace engine
