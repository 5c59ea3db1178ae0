#pragma once

namespace engine {

class TypeRegistry;

// Makes the colliders and rigid bodies placeable in content.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
