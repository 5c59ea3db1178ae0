/*
 * Learns a PNG's declared size from its first 24 bytes. They are matched against the fixed start
 * of the format, then width and height are taken from offsets 16 and 20 and held to the side
 * limit; an unreadable file, a mismatch and an excessive size all end in a ContentError.
 */
#include "engine/render/PictureBound.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "engine/content/ContentError.h"
#include "engine/files/RegularFile.h"

namespace engine {

namespace {

// The signature, then the first chunk, which must be the header: length, "IHDR", width, height (big-endian).
constexpr std::size_t kHeaderSize = 24;
constexpr std::array<unsigned char, 16> kSignatureAndHeaderChunk = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                                                    0,    0,   0,   13,  'I',  'H',  'D',  'R'};

std::uint32_t BigEndianAt(const std::string& bytes, std::size_t offset) {
  // Cast to unsigned char before widening: where char is signed, 0x90 would otherwise become
  // 0xFFFFFF90 and spoil the OR. Bytes 00 00 01 90 give 256 + 144 = 400.
  const auto byte = [&](std::size_t at) { return std::uint32_t{static_cast<unsigned char>(bytes[offset + at])}; };
  return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

}  // namespace

PictureSize CheckPictureBound(const std::filesystem::path& file, const std::string& shownAs) {
  std::string header;
  try {
    header = ReadFileStart(file, kHeaderSize);
  } catch (const FileAccessError& error) {
    throw ContentError(shownAs, "", "the picture " + file.string() + " " + error.what());
  }
  // The length test must come first: it keeps memcmp and the reads up to byte 23 inside a short
  // file's bytes.
  if (header.size() < kHeaderSize ||
      std::memcmp(header.data(), kSignatureAndHeaderChunk.data(), kSignatureAndHeaderChunk.size()) != 0)
    throw ContentError(shownAs, "", "expected a PNG picture, which begins with its signature and header");
  const std::uint32_t width = BigEndianAt(header, 16);
  const std::uint32_t height = BigEndianAt(header, 20);
  constexpr auto kLimit = static_cast<std::uint32_t>(kPictureSideLimit);
  // Compared while unsigned, since 0x80000000 would be negative as an int and pass. 4096 is
  // accepted, 4097 throws.
  if (width > kLimit || height > kLimit)
    throw ContentError(shownAs, "",
                       "the picture is " + std::to_string(width) + " × " + std::to_string(height) +
                           " pixels; expected at most " + std::to_string(kPictureSideLimit) + " × " +
                           std::to_string(kPictureSideLimit));
  return {static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace engine
