#pragma once

#include <filesystem>
#include <string_view>

namespace Scripts::FileLoaders {

// A fresh temporary file path in `directory`: 32 random hexadecimal digits followed by ".temp".
std::filesystem::path MakeTempFilePath(const std::filesystem::path& directory);
// Whether `name` has exactly the form MakeTempFilePath gives.
bool IsTempFileName(std::string_view name);

// Removes the temporary files that earlier runs left in `directory` when they were killed: regular files
// of our temporary name form that nobody holds locked (a writer keeps its file locked until it is moved into
// place or removed, and the lock dies with its process). Everything else is left alone; nothing here throws.
void RemoveAbandonedTempFiles(const std::filesystem::path& directory);

// These throw the storage error of errno's kind (engine/web/WebErrors.h).
void CreateDirectoryChain(const std::filesystem::path& directory);
// A missing file is fine.
void RemoveFileIfPresent(const std::filesystem::path& file);
// Moves `source` to `destination` unless something already exists there, atomically, then flushes the
// directory so the move survives a power loss. False when the destination existed (nothing moved).
bool MoveIntoPlaceIfAbsent(const std::filesystem::path& source, const std::filesystem::path& destination);

}  // namespace Scripts::FileLoaders
