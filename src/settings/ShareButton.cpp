#include "settings/ShareButton.h"

#include <stdexcept>

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/WhileAlive.h"
#include "engine/di/DiContainer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "platform/desktop/share/ShareSheet.h"
#include "settings/StorePage.h"

void ShareButton::InjectDependencies(engine::DiContainer& container) { container.Inject(_shareSheet); }

// A missing Button throws here, so the misconfigured object shows up at creation and not as a dead
// button.
void ShareButton::Awake() {
  const auto button = gameObject().GetComponent<engine::Button>();
  if (!button) throw std::logic_error("The share button '" + gameObject().name() + "' has no Button");
  button->onClick.AddListener(engine::WhileAlive(*this, &ShareButton::ShowBoxShareWith));
}

void ShareButton::ShowBoxShareWith() { _shareSheet->ShareText(StorePageAddress(engine())); }

void ShareButton::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<ShareButton>("ShareButton");
}
