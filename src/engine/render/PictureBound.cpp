#include "engine/render/PictureBound.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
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

std::uint32_t BigEndianAt(const std::array<unsigned char, kHeaderSize>& bytes, std::size_t offset) {
  return std::uint32_t{bytes[offset]} << 24 | std::uint32_t{bytes[offset + 1]} << 16 |
         std::uint32_t{bytes[offset + 2]} << 8 | std::uint32_t{bytes[offset + 3]};
}

}  // namespace

void CheckPictureBound(const std::filesystem::path& file, const std::string& shownAs) {
  std::array<unsigned char, kHeaderSize> header{};
  std::size_t read = 0;
  try {
    const FileDescriptor descriptor = OpenRegularFile(file, O_RDONLY);
    while (read < header.size()) {
      const ssize_t count = ::read(descriptor.Get(), header.data() + read, header.size() - read);
      if (count == 0) break;
      if (count < 0) {
        if (errno == EINTR) continue;
        throw FileAccessError(FileAccessError::Reason::Failed, std::string("cannot be read: ") + std::strerror(errno));
      }
      read += static_cast<std::size_t>(count);
    }
  } catch (const FileAccessError& error) {
    throw ContentError(shownAs, "", "the picture " + file.string() + " " + error.what());
  }
  if (read < header.size() ||
      std::memcmp(header.data(), kSignatureAndHeaderChunk.data(), kSignatureAndHeaderChunk.size()) != 0)
    throw ContentError(shownAs, "", "expected a PNG picture, which begins with its signature and header");
  const std::uint32_t width = BigEndianAt(header, 16);
  const std::uint32_t height = BigEndianAt(header, 20);
  constexpr auto kLimit = static_cast<std::uint32_t>(kPictureSideLimit);
  if (width > kLimit || height > kLimit)
    throw ContentError(shownAs, "",
                       "the picture is " + std::to_string(width) + " × " + std::to_string(height) +
                           " pixels; expected at most " + std::to_string(kPictureSideLimit) + " × " +
                           std::to_string(kPictureSideLimit));
}

}  // namespace engine
