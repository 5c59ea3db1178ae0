#include "settings/RateUsButton.h"

#include <stdexcept>

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/WhileAlive.h"
#include "engine/di/DiContainer.h"
#include "engine/ui/Button.h"
#include "platform/desktop/localization/Localization.h"
#include "settings/AppReview.h"

void RateUsButton::InjectDependencies(engine::DiContainer& container) { container.Inject(_toast); }

void RateUsButton::Awake() {
  const auto button = gameObject().GetComponent<engine::Button>();
  if (!button) throw std::logic_error("The rate button '" + gameObject().name() + "' has no Button");
  button->onClick.AddListener(engine::WhileAlive(*this, [](RateUsButton& self) { self.RateAndTell().Forget(); }));
}

engine::Task<> RateUsButton::RateAndTell() {
  const bool opened = co_await AppReview::RateByLink();
  if (!opened) _toast->Show(platform::localization::Translate(NOT_OPENED_TRANSLATION_KEY));
}

void RateUsButton::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<RateUsButton>("RateUsButton");
}
