/*
 * Builds small WAV files in memory and passes them to DecodeWav. One test checks the decoded
 * samples and channel count; the table checks that unusable files are refused with a message
 * naming the problem. Each file comes from a WavContent whose defaults make a valid one, so a row
 * changes just the fields it is about.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"
#include "support/NameOfRow.h"

namespace {

constexpr int kRate = 48000;

// Writes the low `size` bytes of the value, lowest first: 48000 is 0xBB80 and goes out in 4 bytes
// as 80 BB 00 00.
void PutLittleEndian(std::string& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

struct WavContent {
  std::uint32_t encoding = 1;
  std::uint32_t channels = 1;
  std::uint32_t rate = kRate;
  std::uint32_t bits = 16;
  std::vector<std::int16_t> samples{0, 16384};
};

// A WAV file as an editor writes one, with a chunk that the reader must pass over before the sound.
std::string Wav(const WavContent& content) {
  std::string format;
  PutLittleEndian(format, content.encoding, 2);
  PutLittleEndian(format, content.channels, 2);
  PutLittleEndian(format, content.rate, 4);
  // Bytes a second, then bytes a frame: by default 48000 * 1 * 16 / 8 = 96000 and 2.
  PutLittleEndian(format, content.rate * content.channels * content.bits / 8, 4);
  PutLittleEndian(format, content.channels * content.bits / 8, 2);
  PutLittleEndian(format, content.bits, 2);
  std::string data;
  for (const auto sample : content.samples) PutLittleEndian(data, static_cast<std::uint16_t>(sample), 2);
  std::string body = "WAVE";
  // The order matters: the sound comes last, so a reader has to step over LIST to find it.
  for (const auto& [id, chunk] :
       {std::pair{"fmt ", format}, std::pair{"LIST", std::string("abc")}, std::pair{"data", data}}) {
    body += id;
    PutLittleEndian(body, static_cast<std::uint32_t>(chunk.size()), 4);
    body += chunk;
    // RIFF chunks start at even offsets. The three bytes of LIST get a padding byte that its size
    // does not count, so a reader trusting the size alone would miss `data` by one.
    if (chunk.size() % 2 != 0) body.push_back('\0');
  }
  std::string file = "RIFF";
  PutLittleEndian(file, static_cast<std::uint32_t>(body.size()), 4);
  return file + body;
}

TEST(WavFileTest, SixteenBitSamplesBecomeFullScaleFloatsInTheirChannels) {
  // 32767 / 32768 is about 0.99997, which the tolerance accepts as 1.
  const auto sound = engine::DecodeWav(Wav({.channels = 2, .samples = {-32768, 16384, 0, 32767}}), kRate);
  EXPECT_EQ(sound.channels, 2);
  EXPECT_THAT(sound.samples, ::testing::Pointwise(::testing::FloatNear(1e-4f), std::vector<float>{-1, 0.5f, 0, 1}));
}

struct BadWav {
  const char* name;
  std::string bytes;
  const char* says;
};

void PrintTo(const BadWav& row, std::ostream* stream) { *stream << row.name; }

class BadWavTable : public ::testing::TestWithParam<BadWav> {};

TEST_P(BadWavTable, IsRefusedSayingWhatWasExpected) {
  const BadWav& row = GetParam();
  try {
    engine::DecodeWav(row.bytes, kRate);
    FAIL() << "decoded";
  } catch (const std::invalid_argument& error) {
    EXPECT_THAT(error.what(), ::testing::HasSubstr(row.says));
  }
}

// TornOff cuts a 60-byte file: 12 bytes of header, 24 of format, 12 of LIST and 8 of data header
// come to 56, so 58 leaves two of the four sound bytes. AHalfFrame has 6 bytes where a stereo
// frame takes 4.
INSTANTIATE_TEST_SUITE_P(
    Refused, BadWavTable,
    ::testing::Values(BadWav{"NotAWavFile", "RIFF....AVI LIST", "expected a WAV file"},
                      BadWav{"Floats", Wav({.encoding = 3, .bits = 32}), "expected 16-bit PCM, found encoding 3"},
                      BadWav{"EightBit", Wav({.bits = 8}), "with 8 bits a sample"},
                      BadWav{"ThreeChannels", Wav({.channels = 3, .samples = {0, 0, 0}}), "found 3"},
                      BadWav{"AnotherRate", Wav({.rate = 44100}), "expected 48000 samples a second, found 44100"},
                      BadWav{"AHalfFrame", Wav({.channels = 2, .samples = {0, 0, 0}}), "whole frames of 4 bytes"},
                      BadWav{"NoSound", Wav({.samples = {}}), "whole frames"},
                      BadWav{"TornOff", Wav({}).substr(0, 58), "the 'data' chunk runs past the end of the file"}),
    NameOfRow{});

}  // namespace
