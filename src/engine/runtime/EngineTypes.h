#pragma once

#include "engine/content/TypeRegistry.h"

namespace engine {

// Makes the engine's own components placeable in content.
void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace engine
