#pragma once

#include <functional>
#include <memory>

namespace engine {

class AudioMixer;

// A sound output: from opening until it is destroyed it pulls the mix from its mixer on a thread of its own.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
};

// Opens an output for `mixer`, or throws std::runtime_error saying why none opens.
using AudioDeviceOpener = std::function<std::unique_ptr<AudioDevice>(AudioMixer&)>;

}  // namespace engine
