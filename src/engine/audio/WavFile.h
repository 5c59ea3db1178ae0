#pragma once

#include <string_view>
#include <vector>

namespace engine {

struct WavSound {
  int channels = 1;
  std::vector<float> samples;  // interleaved, from -1 to 1
};

// The sound of a WAV file's bytes: 16-bit PCM, one or two channels, at `sampleRate` (sounds are made at the
// mixer's rate, so nothing is resampled while it plays). Anything else throws std::invalid_argument saying
// what was expected and what was found.
WavSound DecodeWav(std::string_view bytes, int sampleRate);

}  // namespace engine
