#include "catalog/DisabledButtonReason.h"

#include <stdexcept>

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "platform/desktop/localization/Localization.h"

void DisabledButtonReason::InjectDependencies(engine::DiContainer& container) { container.Inject(_toast); }

void DisabledButtonReason::Awake() {
  _button = gameObject().GetComponent<engine::Button>();
  if (!_button) throw std::logic_error("The disabled button's reason on '" + gameObject().name() + "' has no Button");
}

void DisabledButtonReason::OnPointerClick(const engine::PointerEventData&) {
  // A button inside a group that takes no touches is not tapped at all, so only its own state counts here.
  if (_button->IsInteractable() || !_toast) return;
  _toast->Show(platform::localization::Translate(reasonKey));
}

void DisabledButtonReason::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<DisabledButtonReason>("DisabledButtonReason")
      .Field(
          "reasonKey", &DisabledButtonReason::reasonKey, [](const std::string& value) { return !value.empty(); },
          "expected a translation key");
}
