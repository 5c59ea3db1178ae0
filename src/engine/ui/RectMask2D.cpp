/*
 * Registers the mask by name alone, with no fields to load.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/content/TypeRegistry.h"

namespace engine {

void RectMask2D::RegisterType(TypeRegistry& registry) { registry.RegisterComponent<RectMask2D>("RectMask2D"); }

}  // namespace engine
