#include "engine/media/MediaLoader.h"

#include "engine/modules/LibraryModule.h"

namespace engine {

MediaBackend& Media() {
  static MediaBackend& backend = ModuleInterface<MediaBackend>(kMediaModule, kMediaBackendEntry, kMediaBackendVersion);
  return backend;
}

}  // namespace engine
