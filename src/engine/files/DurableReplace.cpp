#include "engine/files/DurableReplace.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>
#include <system_error>

#include "engine/files/FileDescriptor.h"

namespace engine {

namespace {

constexpr std::string_view kTempSuffix = ".tmp";
constexpr std::size_t kRandomDigits = 16;

std::string RandomSuffix() {
  std::random_device device;
  const std::uint64_t bits = (static_cast<std::uint64_t>(device()) << 32) | device();
  return fmt::format("{:0{}x}", bits, kRandomDigits);
}

bool IsLowerHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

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

  std::filesystem::path temporary;
  int descriptor = -1;
  int openError = 0;
  // A name collision is only possible with another writer; a fresh name resolves it.
  for (int attempt = 0; attempt < 8; ++attempt) {
    temporary = directory / fmt::format("{}.{}{}", file.filename().string(), RandomSuffix(), kTempSuffix);
    descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    openError = errno;
    if (descriptor >= 0 || openError != EEXIST) {
      break;
    }
  }
  if (descriptor < 0) {
    return fail("cannot create a temporary file", openError);
  }
  FileDescriptor fd(descriptor);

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
  if (!name.ends_with(kTempSuffix)) return false;
  name.remove_suffix(kTempSuffix.size());
  // At least one character of the file's name before the dot and the digits.
  if (name.size() < kRandomDigits + 2 || name[name.size() - kRandomDigits - 1] != '.') return false;
  const auto digits = name.substr(name.size() - kRandomDigits);
  return std::all_of(digits.begin(), digits.end(), IsLowerHexDigit);
}

}  // namespace engine
