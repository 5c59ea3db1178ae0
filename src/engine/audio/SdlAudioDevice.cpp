/*
 * Opens the sound output by calling the media module's entry function, which hands the device back
 * through a reference parameter.
 */
#include "engine/audio/SdlAudioDevice.h"

#include "engine/modules/LibraryModule.h"
#include "engine/render/MediaModule.h"

namespace engine {

std::unique_ptr<AudioDevice> OpenSdlAudioDevice(AudioMixer& mixer) {
  std::unique_ptr<AudioDevice> device;
  ModuleFunction<media_entry::OpenAudioDevice>(kMediaModule, "addon_media_open_audio_device")(mixer, device);
  return device;
}

}  // namespace engine
