/*
 * Ties the names used in content files to the component's public fields; renaming a string here
 * changes what those files must say.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/content/TypeRegistry.h"

namespace engine {

void SpriteRenderer::RegisterType(TypeRegistry& registry) {
  registry.RegisterComponent<SpriteRenderer>("SpriteRenderer")
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("size", &SpriteRenderer::size)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder)
      .Field("tiled", &SpriteRenderer::tiled);
}

}  // namespace engine
