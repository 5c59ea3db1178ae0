#include "settings/PrivacyOptionsButton.h"

#include <optional>
#include <stdexcept>

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/WhileAlive.h"
#include "engine/diagnostics/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "platform/AdSdks.h"

using platform::consent::PrivacyOptionsRequirementStatus;

void PrivacyOptionsButton::Awake() {
  const auto button = gameObject().GetComponent<engine::Button>();
  if (!button) throw std::logic_error("The privacy options button '" + gameObject().name() + "' has no Button");
  const auto* sdks = engine().FindService<platform::AdSdks>();
  // The order matters: each test guards the pointer that the next one follows. Any status other
  // than Required hides the button.
  if (sdks == nullptr || !sdks->consent ||
      sdks->consent->PrivacyOptionsRequirement() != PrivacyOptionsRequirementStatus::Required) {
    gameObject().SetActive(false);
    return;
  }
  // Stored before the listener is added, so a click always finds it set; the shared pointer keeps
  // the SDK alive as long as this component.
  _consent = sdks->consent;
  button->onClick.AddListener(engine::WhileAlive(*this, &PrivacyOptionsButton::ShowPrivacyOptionsForm));
}

// The callback captures nothing, so an answer that arrives after this component is gone does not
// touch it.
void PrivacyOptionsButton::ShowPrivacyOptionsForm() {
  // The SDK answers on its own thread; the answer itself it keeps for the ad SDKs, so only a failure is ours.
  _consent->ShowPrivacyOptionsForm([](const std::optional<platform::consent::FormError>& formError) {
    if (formError) engine::Log::Error(formError->message);
  });
}

void PrivacyOptionsButton::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<PrivacyOptionsButton>("PrivacyOptionsButton");
}
