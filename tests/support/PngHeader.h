#pragma once

#include <cstdint>
#include <filesystem>

// Writes the first bytes of a PNG, its signature and a well-formed header chunk declaring `width` ×
// `height` pixels, and nothing after them: a file of a few bytes that a decoder takes at its word.
void WritePngHeader(const std::filesystem::path& file, std::uint32_t width, std::uint32_t height);
