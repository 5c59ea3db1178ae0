/*
 * Collects the component types of the core, UI, audio, physics and render modules into the one
 * registry the caller passes in, module by module.
 */
#include "engine/runtime/EngineTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/content/CoreTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
  RegisterCoreTypes(registry);
  RegisterUiTypes(registry);
  RegisterAudioTypes(registry);
  RegisterPhysicsTypes(registry);
  RegisterRenderTypes(registry);
}

}  // namespace engine
