#pragma once

#include <memory>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;
class TypeRegistry;

// Plays its clip through the engine's mixer, once or looped, at its volume (0 to 1); with playOnAwake it
// starts when it awakes. It stops when it is destroyed. Heard only while the scene's audio listener is.
class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool playOnAwake = true;
  float volume = 1;

  AudioSource() = default;
  // A clone plays nothing yet, as a freshly made source.
  AudioSource(const AudioSource& other);

  void Awake() override;
  void OnDestroy() override;

  // From the clip's beginning, stopping what this source was playing. Throws std::logic_error without a clip.
  void Play();
  void Stop();
  bool isPlaying() const;

  static void RegisterType(TypeRegistry& registry);

 private:
  AudioSystem& audio() const;

  std::optional<AudioMixer::Voice> _voice;
};

}  // namespace engine
