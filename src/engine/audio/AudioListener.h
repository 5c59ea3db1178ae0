#pragma once

#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

// The scene's ear: sound is heard only while an enabled listener sits on an active object. Disabling it
// mutes everything at once without stopping anything: the sources play on unheard (see AudioSystem). It joins
// the engine's audio system as it awakes and leaves it when destroyed.
class AudioListener : public Component {
 public:
  void Awake() override;
  void OnDestroy() override;

 private:
  AudioSystem* _audio = nullptr;  // the one it joined
};

}  // namespace engine
