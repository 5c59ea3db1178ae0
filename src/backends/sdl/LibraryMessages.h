#pragma once

#include "engine/modules/TextSink.h"

namespace sdl_backend {

// Sends SDL's log and ALSA's error messages (ALSA prints several lines when no sound card opens) to `log`,
// one line each, "SDL: ..." and "ALSA: ...", instead of stderr. `log` must take lines from any thread and
// live as long as the process.
void SendLibraryMessagesTo(engine::TextSink& log);

}  // namespace sdl_backend
