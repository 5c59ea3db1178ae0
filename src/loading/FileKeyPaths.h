#pragma once

#include <filesystem>
#include <string>

namespace Scripts::FileLoaders {

// File keys come from catalog data and are joined onto the packaged-assets root and the persistent data
// directory; a key must stay below both. These throw std::invalid_argument for a key that is empty,
// absolute, names a folder rather than a file, holds a ".." component or a control character.

// Throws as the joins below do for a key they refuse, so that content can be checked before any join.
void CheckFileKey(const std::string& fileKey);

// The path of `fileKey` below the folder `root`.
std::filesystem::path JoinFileKey(const std::filesystem::path& root, const std::string& fileKey);

// The location of `fileKey` below the packaged-assets root, which is a folder or an http(s) base address
// (then joined with "/" and every key segment percent-encoded).
std::string JoinFileKeyLocation(const std::string& root, const std::string& fileKey);

}  // namespace Scripts::FileLoaders
