/*
 * Keeps the catalog as one data asset that lends out its list for reading.
 */
#pragma once

#include <memory>
#include <vector>

#include "catalog/AddonData.h"
#include "engine/content/DataAsset.h"

namespace engine {
class TypeRegistry;
}

// The catalog: its add-ons in display order.
class AddonDataList : public engine::DataAsset {
 public:
  // A reference into the asset, so it must not outlive it.
  const std::vector<std::shared_ptr<AddonData>>& Addons() const { return _addons; }

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  std::vector<std::shared_ptr<AddonData>> _addons;
};
