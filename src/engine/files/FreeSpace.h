#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace engine {

// How many bytes an unprivileged writer may still store on the file system that holds `folder`, or nothing
// when that cannot be told. Copies ask before they start, so a file that cannot fit is refused at once.
using FreeSpaceMeasure = std::function<std::optional<std::uint64_t>(const std::filesystem::path& folder)>;

// The measure of the real file system (statvfs(3): the blocks available to unprivileged users).
std::optional<std::uint64_t> FreeBytesOfFileSystem(const std::filesystem::path& folder);

}  // namespace engine
