/*
 * Gathers the catalog's registrations into one call. The two data assets have their field tables
 * here, while the components define RegisterType elsewhere and are only called from this place. A
 * new catalog type needs a line in RegisterCatalogTypes as well as its own RegisterType.
 */
#include "catalog/CatalogTypes.h"

#include "catalog/AddonData.h"
#include "catalog/AddonDataList.h"
#include "catalog/AddonDataView.h"
#include "catalog/AddonInfoLoader.h"
#include "catalog/AddonInfoPage.h"
#include "catalog/AddonInstallerPage.h"
#include "catalog/AddonListLoader.h"
#include "catalog/CancellInstallPage.h"
#include "catalog/ConfirmToAdToOpenInstallerPage.h"
#include "catalog/Screenshot.h"
#include "catalog/VersionsPage.h"
#include "catalog/open/AddonOpenerButton.h"
#include "engine/content/TypeRegistry.h"

// The strings are the names content uses and differ from the members, as with NameKey and
// _nameKey. A member can be renamed freely, but a changed string no longer matches content written
// with the old one.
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
  AddonListLoader::RegisterType(registry);
  AddonDataView::RegisterType(registry);
  AddonInfoLoader::RegisterType(registry);
  Screenshot::RegisterType(registry);
  AddonInfoPage::RegisterType(registry);
  VersionsPage::RegisterType(registry);
  ConfirmToAdToOpenInstallerPage::RegisterType(registry);
  AddonInstallerPage::RegisterType(registry);
  CancellInstallPage::RegisterType(registry);
  AddonOpenerButton::RegisterType(registry);
}
