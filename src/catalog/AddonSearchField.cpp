/*
 * Connects the search field, the folded catalog and the list loader. Typing runs a scan over names
 * folded beforehand, and the result goes straight to the list. A language change folds the names
 * again before any new scan, because the old ones hold the previous translations.
 */
#include "catalog/AddonSearchField.h"

#include "catalog/remote/PublishedCatalog.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/WhileAlive.h"
#include "engine/runtime/Engine.h"
#include "platform/desktop/localization/Localization.h"

void AddonSearchField::Awake() {
  _localization = engine().FindService<platform::localization::Localization>();
  if (_localization != nullptr)
    _languageChanged = _localization->LanguageChanged.AddListener(engine::WhileAlive(*this, [](AddonSearchField& self) {
      // Folding comes first so that Filter scans the new names. With an empty field the list is
      // left as it is.
      self.FoldNames();
      if (!self._searchField->text().empty()) self.Filter();
    }));
  _searchField->onValueChanged.AddListener(engine::WhileAlive(*this, &AddonSearchField::Filter));
  _nothingFoundText->gameObject().SetActive(false);
  FoldNames();
}

// Awake takes a subscription only when it found the service, so the same check guards giving it
// back.
void AddonSearchField::OnDestroy() {
  if (_localization != nullptr) _localization->LanguageChanged.RemoveListener(_languageChanged);
}

void AddonSearchField::FoldNames() {
  // The AddonSearch constructor uses the callback and does not keep it, so the copied pointer
  // lives no longer than this call. Without localization the name keys themselves are searched.
  const auto* localization = _localization;
  _search = AddonSearch(ShownAddons(engine(), _addons->Addons()), [localization](std::string_view key) {
    return localization != nullptr ? localization->Translate(key) : std::string(key);
  });
}

void AddonSearchField::Filter() {
  auto matching = _search.Matching(_searchField->text());
  _nothingFoundText->gameObject().SetActive(matching.empty());
  _addonList->ShowAddons(std::move(matching));
}

void AddonSearchField::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<AddonSearchField>("AddonSearchField")
      .Field("_searchField", &AddonSearchField::_searchField)
      .Field("_addonList", &AddonSearchField::_addonList)
      .Field("_addons", &AddonSearchField::_addons)
      .Field("_nothingFoundText", &AddonSearchField::_nothingFoundText);
}
