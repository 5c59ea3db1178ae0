// The media module's entry for sound (engine/audio/SdlAudioDevice.h).
#include <SDL2/SDL.h>

#include <span>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SdlAudioDevice.h"

namespace engine {

namespace {

// About 21 ms a buffer: short enough that a click follows its tap, long enough not to starve.
constexpr Uint16 kBufferFrames = 1024;

class SdlAudioDevice : public AudioDevice {
 public:
  explicit SdlAudioDevice(AudioMixer& mixer) : _mixer(mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw std::runtime_error(SDL_GetError());
    SDL_AudioSpec wanted{};
    wanted.freq = kMixRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kMixChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlAudioDevice::Fill;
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

  ~SdlAudioDevice() override {
    // Returns once the callback has run for the last time.
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

 private:
  // On SDL's audio thread.
  static void Fill(void* self, Uint8* stream, int length) {
    static_cast<SdlAudioDevice*>(self)->_mixer.Mix(
        std::span<float>(reinterpret_cast<float*>(stream), static_cast<std::size_t>(length) / sizeof(float)));
  }

  AudioMixer& _mixer;
  SDL_AudioDeviceID _device = 0;
};

}  // namespace

}  // namespace engine

extern "C" engine::media_entry::OpenAudioDevice addon_media_open_audio_device;

extern "C" void addon_media_open_audio_device(engine::AudioMixer& mixer, std::unique_ptr<engine::AudioDevice>& device) {
  device = std::make_unique<engine::SdlAudioDevice>(mixer);
}
