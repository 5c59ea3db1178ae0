/*
 * Shows one add-on in a catalog row and wires its button to it. Rows are reused, so each fill
 * overwrites the icon, name and marks and swaps the click listener. Dependencies must be injected
 * before the first fill.
 */
#include "catalog/AddonDataView.h"

#include "catalog/CurrentAddonContainer.h"
#include "catalog/remote/PublishedCatalog.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/WhileAlive.h"
#include "platform/desktop/localization/Localization.h"

void AddonDataView::InjectDependencies(engine::DiContainer& container) {
  container.Inject(_pageOpener);
  container.Inject(_installed);
}

void AddonDataView::Initalize(const std::shared_ptr<AddonData>& addonData) {
  _addonIcon->sprite = addonData->Icon();
  ShowPublishedPicture(engine(), addonData->Icon());
  _addonNameText->SetText(platform::localization::Translate(addonData->NameKey()));
  const auto shown = _installed->ShownState(addonData->FileKey(), addonData->PackagedDigest());
  _installedMark->SetActive(shown.installed);
  _updateMark->SetActive(shown.update);
  // Without this, a reused row would also open the add-ons it showed earlier.
  if (_openListener) _openAddonInfoButton->onClick.RemoveListener(*_openListener);
  _openListener = _openAddonInfoButton->onClick.AddListener(engine::WhileAlive(*this, [addonData](AddonDataView& self) {
    // Stored before the page opens, because the info page's components read the current add-on as
    // they wake. The listener's own shared pointer keeps the entry alive until then.
    CurrentAddonContainer::SetCurrentAddon(addonData);
    self._pageOpener->Open(Page::AddonInfo);
  }));
}

void AddonDataView::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<AddonDataView>("AddonDataView")
      .Field("_addonIcon", &AddonDataView::_addonIcon)
      .Field("_addonNameText", &AddonDataView::_addonNameText)
      .Field("_openAddonInfoButton", &AddonDataView::_openAddonInfoButton)
      .Field("_installedMark", &AddonDataView::_installedMark)
      .Field("_updateMark", &AddonDataView::_updateMark);
}
