#include "catalog/open/AddonOpenerButton.h"

#include <stdexcept>

#include "catalog/CurrentAddonPathToFileContainer.h"
#include "catalog/open/AddonOpener.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/NullReferenceError.h"
#include "engine/core/WhileAlive.h"
#include "engine/di/DiContainer.h"
#include "engine/ui/Button.h"
#include "platform/localization/Localization.h"

using Scripts::AddonData::AddonOpen::AddonOpener;
using Scripts::AddonData::AddonOpen::AddonOpenResult;

void AddonOpenerButton::InjectDependencies(engine::DiContainer& container) { container.Inject(_toast); }

void AddonOpenerButton::Awake() {
  const auto button = gameObject().GetComponent<engine::Button>();
  if (!button) throw std::logic_error("The open button '" + gameObject().name() + "' has no Button");
  button->onClick.AddListener(engine::WhileAlive(*this, &AddonOpenerButton::Open));
}

void AddonOpenerButton::Open() {
  const auto& path = CurrentAddonPathToFileContainer::PathToFile();
  if (!path || path->empty()) throw engine::NullReferenceError();
  const auto key = ToastKeyFor(AddonOpener::OpenAddon(*path));
  if (key) _toast->Show(platform::localization::Translate(*key));
}

std::optional<std::string> AddonOpenerButton::ToastKeyFor(AddonOpenResult result) {
  switch (result) {
    case AddonOpenResult::Success:
      return std::nullopt;
    case AddonOpenResult::Deleted:
      return DELETED_TRANSLATION_KEY;
    case AddonOpenResult::NotInstalled:
      return NOT_INSTALLED_TRANSLATION_KEY;
    case AddonOpenResult::NotSuported:
    case AddonOpenResult::Unknown:
      return UNKNOWN_TRANSLATION_KEY;
  }
  return UNKNOWN_TRANSLATION_KEY;
}

void AddonOpenerButton::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<AddonOpenerButton>("AddonOpenerButton");
}
