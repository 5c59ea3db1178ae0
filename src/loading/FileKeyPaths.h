#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Scripts::FileLoaders {

// File keys come from catalog data and are joined onto the packaged-assets root and the persistent data
// directory; a key must stay below both, and below the data folder it must not reach what the application
// keeps there itself nor what a sweep takes for a leftover.

// Why `fileKey` may not name an add-on's file ("is absolute", ...), or nothing when it may. A key is refused
// when it is empty, absolute, names a folder rather than a file, holds a ".." component or a control
// character, is longer than the file system takes (a part over NAME_MAX bytes, the whole over 1 KiB), starts
// with one of the data folder's own names (engine/runtime/DataFolderNames.h) or a name made from one by a dot,
// or ends in a name of the form of a temporary file.
std::optional<std::string> WhyFileKeyIsRefused(const std::string& fileKey);

// These throw std::invalid_argument, saying why, for a key that WhyFileKeyIsRefused refuses.

// Throws as the joins below do for a key they refuse, so that content can be checked before any join.
void CheckFileKey(const std::string& fileKey);

// The path of `fileKey` below the folder `root`.
std::filesystem::path JoinFileKey(const std::filesystem::path& root, const std::string& fileKey);

// The location of `fileKey` below the packaged-assets root, which is a folder or an http(s) base address
// (then joined with "/" and every key segment percent-encoded).
std::string JoinFileKeyLocation(const std::string& root, const std::string& fileKey);

}  // namespace Scripts::FileLoaders
