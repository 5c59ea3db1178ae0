#include "catalog/open/AddonOpenerButton.h"

#include <stdexcept>

#include "catalog/CurrentAddonPathToFileContainer.h"
#include "catalog/open/AddonOpener.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/NullReferenceError.h"
#include "engine/core/WhileAlive.h"
#include "engine/ui/Button.h"

using Scripts::AddonData::AddonOpen::AddonOpener;

void AddonOpenerButton::Awake() {
  const auto button = gameObject().GetComponent<engine::Button>();
  if (!button) throw std::logic_error("The open button '" + gameObject().name() + "' has no Button");
  button->onClick.AddListener(engine::WhileAlive(*this, &AddonOpenerButton::Open));
}

void AddonOpenerButton::Open() {
  const auto& path = CurrentAddonPathToFileContainer::PathToFile();
  if (!path || path->empty()) throw engine::NullReferenceError();
  AddonOpener::OpenAddon(*path);
}

void AddonOpenerButton::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<AddonOpenerButton>("AddonOpenerButton");
}
