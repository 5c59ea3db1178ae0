#include "catalog/CatalogTypes.h"

#include "catalog/AddonData.h"
#include "catalog/AddonDataList.h"
#include "catalog/open/AddonOpenerButton.h"
#include "engine/content/TypeRegistry.h"

void AddonData::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterAsset<AddonData>("AddonData")
      .Field("NameKey", &AddonData::_nameKey)
      .Field("DescriptionKey", &AddonData::_descriptionKey)
      .Field("Versions", &AddonData::_versions)
      .Field("Icon", &AddonData::_icon)
      .Field("Screenshots", &AddonData::_screenshots)
      .Field("FileKey", &AddonData::_fileKey);
}

void AddonDataList::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterAsset<AddonDataList>("AddonDataList").Field("Addons", &AddonDataList::_addons);
}

void RegisterCatalogTypes(engine::TypeRegistry& registry) {
  AddonData::RegisterType(registry);
  AddonDataList::RegisterType(registry);
  AddonOpenerButton::RegisterType(registry);
}
