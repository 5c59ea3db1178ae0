/*
 * Each source holds at most one mixer voice: Play fills the handle, Stop empties it, and waking
 * and destruction go through those two. The audio system is looked up through the services at each
 * use, so no pointer to it is kept.
 */
#include "engine/audio/AudioSource.h"

#include <stdexcept>

#include "engine/audio/AudioSystem.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"

namespace engine {

// _voice is left out on purpose: with a copied handle, stopping the clone would stop the
// original's sound.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), loop(other.loop), playOnAwake(other.playOnAwake), volume(other.volume) {}

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::OnDestroy() { Stop(); }

AudioSystem& AudioSource::audio() const { return services().Get<AudioSystem>(); }

void AudioSource::Play() {
  if (!clip) throw std::logic_error("The audio source on '" + gameObject().name() + "' has no clip to play");
  // Comes after the clip check, so a throw leaves the current sound playing, and before the
  // assignment, which would otherwise lose the old handle.
  Stop();
  _voice = audio().Play(clip, loop, volume);
}

void AudioSource::Stop() {
  if (_voice) audio().mixer().Stop(*_voice);
  _voice.reset();
}

bool AudioSource::isPlaying() const { return _voice && audio().mixer().IsPlaying(*_voice); }

void AudioSource::RegisterType(TypeRegistry& registry) {
  registry.RegisterComponent<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field(
          "volume", &AudioSource::volume, [](float value) { return value >= 0 && value <= 1; },
          "expected a volume from 0 to 1");
}

}  // namespace engine
