/*
 * Wires one button to the policy page: injection supplies the opener before a click needs it,
 * Awake attaches the listener, and WhileAlive ties that listener to this component's lifetime.
 */
#include "shell/SettingsPage.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/WhileAlive.h"

void SettingsPage::InjectDependencies(engine::DiContainer& container) { container.Inject(_pageOpener); }

void SettingsPage::Awake() {
  _openPoliticsButton->onClick.AddListener(engine::WhileAlive(*this, &SettingsPage::OpenPoliticsPage));
}

void SettingsPage::OpenPoliticsPage() { _pageOpener->Open(Page::Politics); }

void SettingsPage::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<SettingsPage>("SettingsPage")
      .Field("_openPoliticsButton", &SettingsPage::_openPoliticsButton);
}
