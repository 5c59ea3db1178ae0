/*
 * Assembles a PNG signature and header chunk in memory, adds the chunk's check sum and writes the
 * bytes in one go, creating the parent folders first.
 */
#include "support/PngHeader.h"

#include <fstream>
#include <string>

namespace {

void AppendBigEndian(std::string& bytes, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xFF);
}

// The chunk check sum PNG uses (CRC-32, reflected, polynomial 0xEDB88320).
std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
  }
  return ~crc;
}

}  // namespace

void WritePngHeader(const std::filesystem::path& file, std::uint32_t width, std::uint32_t height) {
  // Type and data share one string because the check sum covers both, but not the length (4 + 4 +
  // 5 = 13) written before them.
  std::string chunk = "IHDR";
  AppendBigEndian(chunk, width);
  AppendBigEndian(chunk, height);
  // The explicit length keeps the zero bytes, at the first of which a plain literal would end.
  chunk += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, deflate, no filter variant, not interlaced
  std::string bytes = "\x89PNG\r\n\x1A\n";
  AppendBigEndian(bytes, 13);
  bytes += chunk;
  AppendBigEndian(bytes, Crc32(chunk));
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}
