/*
 * Copies the current add-on's texts and pictures into the info page as it wakes. The add-on must
 * therefore be chosen before the page is made.
 */
#include "catalog/AddonInfoLoader.h"

#include <stdexcept>

#include "catalog/CurrentAddonContainer.h"
#include "catalog/Screenshot.h"
#include "catalog/remote/PublishedCatalog.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/NullReferenceError.h"
#include "engine/di/DiContainer.h"
#include "engine/runtime/RunningEngine.h"
#include "platform/desktop/localization/Localization.h"

// Screenshots are added under the parent and earlier ones are not cleared, so a second call would
// show each picture twice.
void AddonInfoLoader::Load() {
  const auto& addon = CurrentAddonContainer::CurrentAddon();
  if (!engine::Exists(addon)) throw engine::NullReferenceError(NO_CURRENT_ADDON_MESSAGE);
  _nameText->SetText(platform::localization::Translate(addon->NameKey()));
  _decriptionText->SetText(platform::localization::Translate(addon->DescriptionKey()));
  for (const auto& picture : addon->Screenshots()) {
    const auto instance = engine::Instantiate(*_screenshotPrefab, _screenshotsParent.Required().get());
    const auto screenshot = instance->GetComponent<Screenshot>();
    // Guards against a prefab made without the component. The throw comes after the texts and any
    // earlier screenshots are in place, and those stay.
    if (!screenshot) throw std::logic_error("The screenshot '" + instance->name() + "' has no Screenshot");
    screenshot->Initialize(picture);
    ShowPublishedPicture(engine(), picture);
  }
}

void AddonInfoLoader::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<AddonInfoLoader>("AddonInfoLoader")
      .Field("_nameText", &AddonInfoLoader::_nameText)
      .Field("_screenshotsParent", &AddonInfoLoader::_screenshotsParent)
      .Field("_decriptionText", &AddonInfoLoader::_decriptionText)
      .Field("_screenshotPrefab", &AddonInfoLoader::_screenshotPrefab);
}
