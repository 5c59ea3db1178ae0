#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/modules/ModuleObject.h"

namespace engine {

class AudioMixer;

// A sound output: from opening until it is destroyed it pulls the mix from its mixer on a thread of its own.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
};

// Opens an output for `mixer`, or throws std::runtime_error saying why none opens.
using AudioDeviceOpener = std::function<std::unique_ptr<AudioDevice>(AudioMixer&)>;

// What an output pulls its interleaved float samples from, on the output's own thread.
class AudioFeed {
 public:
  virtual void Fill(float* samples, std::size_t count) = 0;

 protected:
  virtual ~AudioFeed() = default;
};

// The system's output as a media backend opens it: it pulls from its feed until it is released, and once
// Release returns the feed is called no more.
class AudioOutput : public ModuleObject {};

}  // namespace engine
