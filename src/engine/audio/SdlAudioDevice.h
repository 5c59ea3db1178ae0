#pragma once

#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine {

// The system's default output through SDL's audio API, pulling stereo floats at the mix rate (SDL converts to
// whatever the hardware takes), from the media module (engine/render/MediaModule.h), loaded by the first
// call. Throws std::runtime_error with SDL's reason when no device opens.
std::unique_ptr<AudioDevice> OpenSdlAudioDevice(AudioMixer& mixer);

namespace media_entry {
using OpenAudioDevice = void(AudioMixer& mixer, std::unique_ptr<AudioDevice>& device);
}  // namespace media_entry

}  // namespace engine
