#pragma once

namespace engine {

class TypeRegistry;

// Makes the core's component of every object, the transform, readable from content.
void RegisterCoreTypes(TypeRegistry& registry);

}  // namespace engine
