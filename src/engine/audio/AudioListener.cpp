/*
 * Keeps the audio system found at Awake, so OnDestroy leaves that same one; without one, both do
 * nothing.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Services.h"

namespace engine {

void AudioListener::Awake() {
  _audio = services().Find<AudioSystem>();
  if (_audio != nullptr) _audio->AddListener(*this);
}

void AudioListener::OnDestroy() {
  if (_audio != nullptr) _audio->RemoveListener(*this);
  _audio = nullptr;
}

}  // namespace engine
