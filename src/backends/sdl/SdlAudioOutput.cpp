#include "backends/sdl/SdlAudioOutput.h"

#include <stdexcept>
#include <string>

namespace sdl_backend {

namespace {
// About 21 ms a buffer: short enough that a click follows its tap, long enough not to starve.
constexpr Uint16 kBufferFrames = 1024;
}  // namespace

SdlAudioOutput::SdlAudioOutput(int rate, int channels, engine::AudioFeed& feed) : _feed(feed) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw std::runtime_error(SDL_GetError());
  SDL_AudioSpec wanted{};
  wanted.freq = rate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = static_cast<Uint8>(channels);
  wanted.samples = kBufferFrames;
  wanted.callback = &SdlAudioOutput::Fill;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (_device == 0) {
    const std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw std::runtime_error(reason);
  }
  SDL_PauseAudioDevice(_device, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
  // Returns once the callback has run for the last time.
  SDL_CloseAudioDevice(_device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Fill(void* self, Uint8* stream, int length) {
  static_cast<SdlAudioOutput*>(self)->_feed.Fill(reinterpret_cast<float*>(stream),
                                                 static_cast<std::size_t>(length) / sizeof(float));
}

}  // namespace sdl_backend
