/*
 * Turns each of the two answers into a Return on the injected page opener. It cancels nothing
 * itself: the installer page has already cancelled its load before opening this one.
 */
#include "catalog/CancellInstallPage.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/WhileAlive.h"

void CancellInstallPage::InjectDependencies(engine::DiContainer& container) { container.Inject(_pageOpener); }

// WhileAlive ties each listener to this page, so a click does not call into a page that is gone.
void CancellInstallPage::Awake() {
  _agreeButton->onClick.AddListener(engine::WhileAlive(*this, &CancellInstallPage::OpenAddonInfoPage));
  _disagreeButton->onClick.AddListener(engine::WhileAlive(*this, &CancellInstallPage::OpenAddonInstallerPage));
}

void CancellInstallPage::OpenAddonInfoPage() { _pageOpener->Return(Page::AddonInfo); }

void CancellInstallPage::OpenAddonInstallerPage() { _pageOpener->Return(Page::AddonInstaller); }

void CancellInstallPage::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<CancellInstallPage>("CancellInstallPage")
      .Field("_agreeButton", &CancellInstallPage::_agreeButton)
      .Field("_disagreeButton", &CancellInstallPage::_disagreeButton);
}
