/*
 * Registers the position component together with its scene installer, so one call makes both
 * available to content.
 */
#include "catalog/CatalogListPosition.h"

#include "engine/content/TypeRegistry.h"

void CatalogListPosition::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<CatalogListPosition>("CatalogListPosition");
  registry.RegisterComponent<CatalogListPositionInstaller>("CatalogListPositionInstaller");
}
