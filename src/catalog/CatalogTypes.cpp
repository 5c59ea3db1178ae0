/*
 * Gives the type registry the catalog's assets and components under the names content uses for
 * them. The field tables of the two data assets are defined here, with the checks their values
 * must pass, while the other types bring their own RegisterType. RegisterCatalogTypes is the
 * single entry point that runs them all.
 */
#include "catalog/CatalogTypes.h"

#include "catalog/AddonData.h"
#include "catalog/AddonDataList.h"
#include "catalog/AddonDataView.h"
#include "catalog/AddonInfoLoader.h"
#include "catalog/AddonInfoPage.h"
#include "catalog/AddonInstallerPage.h"
#include "catalog/AddonListLoader.h"
#include "catalog/AddonSearchField.h"
#include "catalog/CancellInstallPage.h"
#include "catalog/CatalogListPosition.h"
#include "catalog/ConfirmToAdToOpenInstallerPage.h"
#include "catalog/DisabledButtonReason.h"
#include "catalog/Screenshot.h"
#include "catalog/VersionsPage.h"
#include "catalog/open/AddonOpenerButton.h"
#include "engine/content/TypeRegistry.h"
#include "loading/FileKeyPaths.h"

// NameKey and FileKey are the required fields, and the name key must also be non-empty. The digest
// may be left empty, but one that is given has to be in the lowercase hexadecimal form, so
// uppercase digits are refused.
void AddonData::RegisterType(engine::TypeRegistry& registry) {
  // The file key is checked by the installer's own rules, so a key it would refuse fails the start instead.
  registry.RegisterAsset<AddonData>("AddonData")
      .Field(
          "NameKey", &AddonData::_nameKey, [](const std::string& key) { return !key.empty(); },
          "expected the localization key of the add-on's name")
      .Required()
      .Field("DescriptionKey", &AddonData::_descriptionKey)
      .Field("Versions", &AddonData::_versions)
      .Field("Icon", &AddonData::_icon)
      .Field("Screenshots", &AddonData::_screenshots)
      .Field("FileSize", &AddonData::_fileSize)
      .Field(
          "FileSha256", &AddonData::_fileSha256,
          [](const std::string& digest) { return digest.empty() || engine::IsSha256Hex(digest); },
          "expected 64 lowercase hexadecimal digits")
      .CheckedField("FileKey", &AddonData::_fileKey, Scripts::FileLoaders::CheckFileKey,
                    "a relative path of the add-on's file, below the packaged assets and the data folder")
      .Required();
}

// The list holds the add-ons in its one field, and their own fields are checked by the AddonData
// registration above.
void AddonDataList::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterAsset<AddonDataList>("AddonDataList").Field("Addons", &AddonDataList::_addons);
}

// A new catalog type needs its call added here to become known to the registry through this
// function. CatalogListPosition also registers its installer, which is why that one has no line of
// its own.
void RegisterCatalogTypes(engine::TypeRegistry& registry) {
  AddonData::RegisterType(registry);
  AddonDataList::RegisterType(registry);
  AddonListLoader::RegisterType(registry);
  CatalogListPosition::RegisterType(registry);
  AddonSearchField::RegisterType(registry);
  AddonDataView::RegisterType(registry);
  AddonInfoLoader::RegisterType(registry);
  DisabledButtonReason::RegisterType(registry);
  Screenshot::RegisterType(registry);
  AddonInfoPage::RegisterType(registry);
  VersionsPage::RegisterType(registry);
  ConfirmToAdToOpenInstallerPage::RegisterType(registry);
  AddonInstallerPage::RegisterType(registry);
  CancellInstallPage::RegisterType(registry);
  AddonOpenerButton::RegisterType(registry);
}
