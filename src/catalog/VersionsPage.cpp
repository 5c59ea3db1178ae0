/*
 * Fills the labels once, in Awake, so the current add-on must be chosen before the page awakes.
 */
#include "catalog/VersionsPage.h"

#include "catalog/CurrentAddonContainer.h"
#include "engine/content/TypeRegistry.h"
#include "platform/desktop/localization/Localization.h"

void VersionsPage::Awake() {
  const auto& addon = CurrentAddonContainer::CurrentAddon();
  // With no add-on, or a destroyed one, both labels keep the text they came with.
  if (!engine::Exists(addon)) return;
  _addonNameText->SetText(platform::localization::Translate(addon->NameKey()));
  if (!addon->Versions().empty()) _versionsText->SetText(addon->Versions());
}

void VersionsPage::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<VersionsPage>("VersionsPage")
      .Field("_addonNameText", &VersionsPage::_addonNameText)
      .Field("_versionsText", &VersionsPage::_versionsText);
}
