#include "catalog/AddonListLoader.h"

#include <stdexcept>

#include "catalog/AddonDataView.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"

void AddonListLoader::InjectDependencies(engine::DiContainer& container) { container.Inject(_diContainer); }

void AddonListLoader::Load() {
  for (const auto& addon : _addons->Addons()) {
    const auto item = _diContainer->InstantiatePrefab(*_addonViewPrefab, &gameObject());
    const auto view = item->GetComponent<AddonDataView>();
    if (!view) throw std::logic_error("The list item '" + item->name() + "' has no AddonDataView");
    view->Initalize(addon);
  }
}

void AddonListLoader::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<AddonListLoader>("AddonListLoader")
      .Field("_addonViewPrefab", &AddonListLoader::_addonViewPrefab)
      .Field("_addons", &AddonListLoader::_addons);
}
