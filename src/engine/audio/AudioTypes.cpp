/*
 * Registers the listener by name alone, while the source lists its own fields in its RegisterType.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& registry) {
  registry.RegisterComponent<AudioListener>("AudioListener");
  AudioSource::RegisterType(registry);
}

}  // namespace engine
