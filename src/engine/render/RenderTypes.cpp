/*
 * Hands the registry to each drawable component type; so far one.
 */
#include "engine/render/RenderTypes.h"

#include "engine/render/SpriteRenderer.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& registry) { SpriteRenderer::RegisterType(registry); }

}  // namespace engine
