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

// What a stored file's path holds, links followed. A link to nothing (or to a loop of links) names no file,
// and removing it loses nothing.
enum class StoredPathContent { Nothing, File, DanglingLink, NotAFile };
StoredPathContent InspectStoredPath(const std::filesystem::path& path);
// Whether `path` names a regular file, through links: what "already stored" means.
bool IsStoredFile(const std::filesystem::path& path);

// These throw the storage error of errno's kind (engine/web/WebErrors.h).

// For a stored path that something other than a file has taken: EISDIR for a folder, EEXIST otherwise.
[[noreturn]] void ThrowNotAFileInTheWay(const std::filesystem::path& path);
// Whether it made `directory` itself (false when it was there already).
bool CreateDirectoryChain(const std::filesystem::path& directory);
// A missing file is fine.
void RemoveFileIfPresent(const std::filesystem::path& file);
// The same, then flushes its folder so the removal survives a power loss.
void RemoveFileDurably(const std::filesystem::path& file);
// Moves `source` to `destination` unless something already exists there, atomically, then flushes the
// directory so the move survives a power loss. False when the destination existed (nothing moved).
bool MoveIntoPlaceIfAbsent(const std::filesystem::path& source, const std::filesystem::path& destination);

}  // namespace Scripts::FileLoaders
