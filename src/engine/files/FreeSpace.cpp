/*
 * Turns the block counts of statvfs into bytes, multiplying in 64 bits and taking an empty path as
 * ".".
 */
#include "engine/files/FreeSpace.h"

#include <sys/statvfs.h>

namespace engine {

std::optional<std::uint64_t> FreeBytesOfFileSystem(const std::filesystem::path& folder) {
  struct statvfs status {};
  if (::statvfs(folder.empty() ? "." : folder.c_str(), &status) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(status.f_bavail) * status.f_frsize;
}

}  // namespace engine
