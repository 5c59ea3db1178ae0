#pragma once

namespace engine {

class TypeRegistry;

// Makes the sprite renderer placeable in content.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace engine
