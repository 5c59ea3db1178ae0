/*
 * Writes the versions text once, in Awake, so an add-on chosen later does not change a page that
 * is already made.
 */
#include "catalog/VersionsPage.h"

#include "catalog/CurrentAddonContainer.h"
#include "engine/content/TypeRegistry.h"

void VersionsPage::Awake() {
  const auto& addon = CurrentAddonContainer::CurrentAddon();
  if (engine::Exists(addon) && !addon->Versions().empty()) _versionsText->SetText(addon->Versions());
}

void VersionsPage::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<VersionsPage>("VersionsPage").Field("_versionsText", &VersionsPage::_versionsText);
}
