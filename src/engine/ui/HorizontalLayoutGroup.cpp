/*
 * Registers the horizontal group: the base class adds the fields common to such groups, then its
 * own flag follows.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/content/TypeRegistry.h"

namespace engine {

void HorizontalLayoutGroup::RegisterType(TypeRegistry& registry) {
  auto builder = registry.RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  RegisterCommonFields(builder).Field("fitWidthToChildren", &HorizontalLayoutGroup::fitWidthToChildren);
}

}  // namespace engine
