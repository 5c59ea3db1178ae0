/*
 * Registers the vertical group under its name in the type registry, chaining its own height switch
 * onto what RegisterCommonFields returns.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/content/TypeRegistry.h"

namespace engine {

void VerticalLayoutGroup::RegisterType(TypeRegistry& registry) {
  auto builder = registry.RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
  RegisterCommonFields(builder).Field("fitHeightToChildren", &VerticalLayoutGroup::fitHeightToChildren);
}

}  // namespace engine
