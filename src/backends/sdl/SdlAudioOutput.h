#pragma once

#include <SDL2/SDL.h>

#include "engine/audio/AudioDevice.h"

namespace sdl_backend {

// The system's default output through SDL's audio API, pulling floats at the rate asked (SDL converts to
// whatever the hardware takes) on SDL's audio thread.
class SdlAudioOutput final : public engine::AudioOutput {
 public:
  // Throws std::runtime_error with SDL's reason when no device opens.
  SdlAudioOutput(int rate, int channels, engine::AudioFeed& feed);
  ~SdlAudioOutput() override;
  void Release() override { delete this; }

 private:
  static void Fill(void* self, Uint8* stream, int length);

  engine::AudioFeed& _feed;
  SDL_AudioDeviceID _device = 0;
};

}  // namespace sdl_backend
