#pragma once

#include <memory>
#include <vector>

#include "catalog/AddonDataList.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/DiContainer.h"

namespace engine {
class TypeRegistry;
}

// Fills the list page with one item per catalog entry, in the catalog's order, below its own object; with a
// native-ad template, every tenth item of the list is a native ad.
class AddonListLoader : public engine::Component {
 public:
  static constexpr int kAddonsBetweenNativeAds = 9;

  void InjectDependencies(engine::DiContainer& container) override;
  void Start() override { Load(); }

  void Load();
  // Replaces what the list shows with `addons`, in their order, the native ads placed among them.
  void ShowAddons(std::vector<std::shared_ptr<AddonData>> addons);

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  std::shared_ptr<engine::Template> _addonViewPrefab;
  std::shared_ptr<AddonDataList> _addons;
  std::shared_ptr<engine::Template> _nativeAdPrefab;  // none: no ads in the list
  engine::Ref<engine::DiContainer> _diContainer;
};
