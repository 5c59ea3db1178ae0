/*
 * Registers the two fields of a page-to-template row, which PageProvider's list is made of.
 */
#include "shell/PagePrefabMapping.h"

#include "engine/content/TypeRegistry.h"

void PagePrefabMapping::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterRecord<PagePrefabMapping>("PagePrefabMapping")
      .Field("pagePrefab", &PagePrefabMapping::pagePrefab)
      .Field("page", &PagePrefabMapping::page);
}
