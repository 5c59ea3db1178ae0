/*
 * Registers the transform under its content name and ties two field names to the members they
 * fill.
 */
#include "engine/content/CoreTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"

namespace engine {

void RegisterCoreTypes(TypeRegistry& registry) {
  registry.RegisterComponent<Transform>("Transform")
      .Field("localPosition", &Transform::localPosition)
      .Field("localScale", &Transform::localScale);
}

}  // namespace engine
