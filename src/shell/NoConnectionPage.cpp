/*
 * Turns a press of the reload button into a forward opening of the configured page through
 * PageOpener.
 */
#include "shell/NoConnectionPage.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/WhileAlive.h"

void NoConnectionPage::InjectDependencies(engine::DiContainer& container) { container.Inject(_pageOpener); }

void NoConnectionPage::Awake() {
  _reloadButton->onClick.AddListener(engine::WhileAlive(*this, &NoConnectionPage::ReturnToPage));
}

// A press while PageOpener holds its guard has no effect and has to be repeated.
void NoConnectionPage::ReturnToPage() { _pageOpener->Open(_pageToReturn); }

void NoConnectionPage::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<NoConnectionPage>("NoConnectionPage")
      .Field("_reloadButton", &NoConnectionPage::_reloadButton)
      .Field("_pageToReturn", &NoConnectionPage::_pageToReturn);
}
