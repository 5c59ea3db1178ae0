/*
 * Decodes the bytes of a WAV file into float samples. The file is first cut into chunks, then the
 * format chunk is checked against the one accepted layout, and only then are the data chunk's
 * samples converted. Each refusal is thrown as std::invalid_argument, so a caller gets a complete
 * sound or none.
 */
#include "engine/audio/WavFile.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

// The caller must keep at + size within the bytes and size at 4 or less. The bytes 80 BB 00 00
// give 0xBB80, which is 48000; without the unsigned cast a byte such as 80 would spread its sign
// over the higher bits.
std::uint32_t ReadLittleEndian(std::string_view bytes, std::size_t at, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < size; ++i)
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  return value;
}

[[noreturn]] void Refuse(const std::string& problem) { throw std::invalid_argument(problem); }

struct Chunk {
  std::string_view id;
  std::string_view body;
};

// The chunks after the RIFF header, each body within the file (a body runs to an even length).
std::vector<Chunk> ReadChunks(std::string_view bytes) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
    Refuse("expected a WAV file (RIFF, WAVE)");
  std::vector<Chunk> chunks;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::size_t size = ReadLittleEndian(bytes, at + 4, 4);
    // Subtracting cannot wrap here, since the loop condition has shown that at + 8 is within the
    // file.
    if (size > bytes.size() - at - 8)
      Refuse("the '" + std::string(bytes.substr(at, 4)) + "' chunk runs past the end of the file");
    chunks.push_back({bytes.substr(at, 4), bytes.substr(at + 8, size)});
    // A chunk of 5 bytes moves on by 14: 8 of header, 5 of body and 1 of padding.
    at += 8 + size + size % 2;
  }
  return chunks;
}

}  // namespace

WavSound DecodeWav(std::string_view bytes, int sampleRate) {
  std::optional<std::string_view> format;
  std::optional<std::string_view> data;
  for (const auto& chunk : ReadChunks(bytes)) {
    // The first chunk of each kind counts, in whichever order they come.
    if (chunk.id == "fmt " && !format) format = chunk.body;
    if (chunk.id == "data" && !data) data = chunk.body;
  }
  if (!format || format->size() < 16) Refuse("expected a 'fmt ' chunk of at least 16 bytes");
  if (!data) Refuse("expected a 'data' chunk");
  const auto encoding = ReadLittleEndian(*format, 0, 2);
  const auto channels = ReadLittleEndian(*format, 2, 2);
  const auto rate = ReadLittleEndian(*format, 4, 4);
  const auto bits = ReadLittleEndian(*format, 14, 2);
  if (encoding != 1 || bits != 16)
    Refuse("expected 16-bit PCM, found encoding " + std::to_string(encoding) + " with " + std::to_string(bits) +
           " bits a sample");
  if (channels != 1 && channels != 2) Refuse("expected 1 or 2 channels, found " + std::to_string(channels));
  if (rate != static_cast<std::uint32_t>(sampleRate))
    Refuse("expected " + std::to_string(sampleRate) + " samples a second, found " + std::to_string(rate));
  const std::size_t frameBytes = 2 * channels;
  if (data->empty() || data->size() % frameBytes != 0)
    Refuse("expected whole frames of " + std::to_string(frameBytes) + " bytes, found " + std::to_string(data->size()) +
           " bytes of sound");

  WavSound sound;
  sound.channels = static_cast<int>(channels);
  sound.samples.reserve(data->size() / 2);
  // The int16 cast restores the sign: the bytes 00 80 become -32768 and so exactly -1, while the
  // largest value, 32767, stays just below 1.
  for (std::size_t at = 0; at < data->size(); at += 2)
    sound.samples.push_back(static_cast<float>(static_cast<std::int16_t>(ReadLittleEndian(*data, at, 2))) / 32768.0f);
  return sound;
}

}  // namespace engine
