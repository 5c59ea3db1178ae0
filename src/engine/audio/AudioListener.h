#pragma once

#include "engine/core/Component.h"

namespace engine {

// The scene's ear: while it is disabled, the application is silent. There is no sound output device in
// this engine, so the listener's state is all that sound depends on.
class AudioListener : public Component {};

}  // namespace engine
