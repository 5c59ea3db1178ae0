#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Whether `digits` are all lower-case hexadecimal, as the random part of a temporary file's name is.
bool IsLowerHexDigits(std::string_view digits);

// Removes the temporary files that writers killed mid-write left in `directory`: regular files whose name
// `isTempName` accepts and that nobody holds locked (a writer keeps its file locked until it is moved into
// place or removed, and the lock dies with its process). Each removal is logged as left by `leftBy` ("an
// interrupted copy"). Everything else is left alone, a missing folder included; nothing here throws.
void RemoveAbandonedTempFiles(const std::filesystem::path& directory, bool (*isTempName)(std::string_view name),
                              std::string_view leftBy);

}  // namespace engine
