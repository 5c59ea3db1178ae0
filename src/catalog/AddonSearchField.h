#pragma once

#include <memory>

#include "catalog/AddonDataList.h"
#include "catalog/AddonListLoader.h"
#include "catalog/AddonSearch.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"

namespace engine {
class TypeRegistry;
}

namespace platform::localization {
class Localization;
}

// The list page's search: each change of the field's text shows, through the list, the catalog entries it
// matches (AddonSearch), and the "nothing found" text when there are none. The names are folded once when the
// page awakes and again when the language changes.
class AddonSearchField : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  void FoldNames();
  void Filter();

  engine::Ref<engine::TextField> _searchField;
  engine::Ref<AddonListLoader> _addonList;
  std::shared_ptr<AddonDataList> _addons;
  engine::Ref<engine::Label> _nothingFoundText;

  AddonSearch _search;
  platform::localization::Localization* _localization = nullptr;
  engine::Event<>::Subscription _languageChanged = 0;
};
