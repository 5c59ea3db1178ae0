#pragma once

#include "engine/audio/AudioListener.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
}

// Puts the stored sound state on the audio listener as the scene awakes, by the sound switch's own rule, so
// sound switched off in an earlier run is silent from the first frame, long before any switch is made.
class StoredSoundState : public engine::Component {
 public:
  void InjectDependencies(engine::DiContainer& container) override;
  void Awake() override;

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  engine::Ref<engine::AudioListener> _audioListener;
};
