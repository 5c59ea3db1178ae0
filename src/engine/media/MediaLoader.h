#pragma once

#include "engine/media/MediaBackend.h"

namespace engine {

// The media backend, from the media module, which the first call loads (engine/modules/LibraryModule.h), so a
// run that draws, plays and shows nothing never maps it. Throws ModuleError when the module cannot be loaded
// or refuses this program's version. Any thread.
MediaBackend& Media();

}  // namespace engine
