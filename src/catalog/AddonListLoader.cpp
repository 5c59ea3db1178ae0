#include "catalog/AddonListLoader.h"

#include <stdexcept>

#include "catalog/AddonDataView.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"

void AddonListLoader::InjectDependencies(engine::DiContainer& container) { container.Inject(_diContainer); }

void AddonListLoader::Load() { ShowAddons(_addons->Addons()); }

void AddonListLoader::ShowAddons(std::vector<std::shared_ptr<AddonData>> addons) {
  const auto shown = gameObject().children();
  for (const auto& item : shown) engine::Destroy(*item);
  int listed = 0;
  for (const auto& addon : addons) {
    const auto item = _diContainer->InstantiatePrefab(*_addonViewPrefab, &gameObject());
    const auto view = item->GetComponent<AddonDataView>();
    if (!view) throw std::logic_error("The list item '" + item->name() + "' has no AddonDataView");
    view->Initalize(addon);
    if (_nativeAdPrefab && ++listed % kAddonsBetweenNativeAds == 0)
      _diContainer->InstantiatePrefab(*_nativeAdPrefab, &gameObject());
  }
}

void AddonListLoader::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<AddonListLoader>("AddonListLoader")
      .Field("_addonViewPrefab", &AddonListLoader::_addonViewPrefab)
      .Field("_addons", &AddonListLoader::_addons)
      .Field("_nativeAdPrefab", &AddonListLoader::_nativeAdPrefab);
}
