#pragma once

#include "engine/media/MediaBackend.h"

namespace engine {

// The media backend, from the media module, which the first call loads (engine/modules/LibraryModule.h), so a
// run that draws, plays and shows nothing never maps it. Throws ModuleError when the module cannot be loaded
// or refuses this program's version. Any thread.
MediaBackend& Media();

// The backend `offer` holds when it is of `expectedVersion`; otherwise throws ModuleError naming the module
// and both versions.
MediaBackend& AcceptMediaBackend(const MediaBackendOffer& offer, int expectedVersion);

}  // namespace engine
