/*
 * Links the accept button to a backward move to the settings through PageOpener.
 */
#include "shell/PoliticsPage.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/WhileAlive.h"

void PoliticsPage::InjectDependencies(engine::DiContainer& container) { container.Inject(_pageOpener); }

void PoliticsPage::Awake() {
  _policyAcceptButton->onClick.AddListener(engine::WhileAlive(*this, &PoliticsPage::OpenSettingsPage));
}

// Leads to the same page as PageOpener::OpenLastPage does from Politics, so the button and the
// back key agree.
void PoliticsPage::OpenSettingsPage() { _pageOpener->Return(Page::Settings); }

void PoliticsPage::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<PoliticsPage>("PoliticsPage")
      .Field("_policyAcceptButton", &PoliticsPage::_policyAcceptButton);
}
