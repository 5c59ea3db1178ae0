/*
 * Opens the current choice's stored file on a click and shows a toast when that did not work. The
 * click handler is an ordinary function that starts a coroutine and returns, and the coroutine
 * waits for the result and picks the message. The path comes from CurrentAddonPathToFileContainer,
 * which has to be filled before the click.
 */
#include "catalog/open/AddonOpenerButton.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "catalog/CurrentAddonPathToFileContainer.h"
#include "catalog/open/AddonOpener.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/NullReferenceError.h"
#include "engine/core/WhileAlive.h"
#include "engine/di/DiContainer.h"
#include "engine/ui/Button.h"
#include "platform/desktop/localization/Localization.h"

using Scripts::AddonData::AddonOpen::AddonOpener;
using Scripts::AddonData::AddonOpen::AddonOpenResult;

namespace {

// The text key of the toast that says why nothing opened; none when the file opened.
std::optional<std::string> ToastKeyFor(AddonOpenResult result) {
  switch (result) {
    case AddonOpenResult::Success:
      return std::nullopt;
    case AddonOpenResult::Deleted:
      return AddonOpenerButton::DELETED_TRANSLATION_KEY;
    case AddonOpenResult::NotInstalled:
      return AddonOpenerButton::NOT_INSTALLED_TRANSLATION_KEY;
    case AddonOpenResult::NotSuported:
    case AddonOpenResult::Unknown:
      return AddonOpenerButton::UNKNOWN_TRANSLATION_KEY;
  }
  // Reached only by a value outside the enumerators, as the switch covers each of them.
  return AddonOpenerButton::UNKNOWN_TRANSLATION_KEY;
}

}  // namespace

void AddonOpenerButton::InjectDependencies(engine::DiContainer& container) { container.Inject(_toast); }

void AddonOpenerButton::Awake() {
  const auto button = gameObject().GetComponent<engine::Button>();
  if (!button) throw std::logic_error("The open button '" + gameObject().name() + "' has no Button");
  button->onClick.AddListener(engine::WhileAlive(*this, &AddonOpenerButton::Open));
}

void AddonOpenerButton::Open() {
  const auto& path = CurrentAddonPathToFileContainer::PathToFile();
  // A click without a stored path throws here, before OpenAddon could report a missing file.
  if (!path || path->empty()) throw engine::NullReferenceError();
  // The path is copied into the coroutine, so changing or clearing the container meanwhile does
  // not affect the open. Nothing awaits the task.
  OpenAndTell(*path).Forget();
}

engine::Task<> AddonOpenerButton::OpenAndTell(std::string path) {
  const auto key = ToastKeyFor(co_await AddonOpener::OpenAddon(std::move(path)));
  if (key) _toast->Show(platform::localization::Translate(*key));
}

void AddonOpenerButton::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<AddonOpenerButton>("AddonOpenerButton");
}
