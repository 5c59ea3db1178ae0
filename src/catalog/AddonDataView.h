#pragma once

#include <memory>
#include <optional>

#include "catalog/AddonData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "loading/InstalledAddons.h"
#include "shell/PageOpener.h"

namespace engine {
class TypeRegistry;
}

// One item of the catalog list: the add-on's icon and translated name, its "Installed" mark while its file is
// stored as recorded (with an "Update" mark beside it when the catalog has another file), and a button that
// makes the add-on current and opens its info page.
class AddonDataView : public engine::Component {
 public:
  void InjectDependencies(engine::DiContainer& container) override;

  // Fills the item and binds its button to `addonData`, replacing whatever it showed before (a list row is
  // shown again for another add-on as the list scrolls); every mark is set anew.
  void Initalize(const std::shared_ptr<AddonData>& addonData);

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  engine::Ref<engine::Image> _addonIcon;
  engine::Ref<engine::Label> _addonNameText;
  engine::Ref<engine::Button> _openAddonInfoButton;
  engine::Ref<engine::GameObject> _installedMark;
  engine::Ref<engine::GameObject> _updateMark;
  engine::Ref<PageOpener> _pageOpener;
  std::optional<engine::Event<>::Subscription> _openListener;
  Scripts::FileLoaders::InstalledAddons* _installed = nullptr;
};
