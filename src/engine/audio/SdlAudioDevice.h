#pragma once

#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine {

// The system's default output through SDL's audio API, pulling stereo floats at the mix rate (SDL converts to
// whatever the hardware takes). Throws std::runtime_error with SDL's reason when no device opens. The only
// place that calls SDL for sound.
std::unique_ptr<AudioDevice> OpenSdlAudioDevice(AudioMixer& mixer);

}  // namespace engine
