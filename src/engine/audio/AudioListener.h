#pragma once

#include "engine/core/Component.h"

namespace engine {

// The scene's ear: sound is heard only while an enabled listener sits on an active object. Disabling it
// mutes everything at once without stopping anything: the sources play on unheard (see AudioSystem).
class AudioListener : public Component {};

}  // namespace engine
