#include "settings/ChangeLanguageByButton.h"

#include <stdexcept>

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/WhileAlive.h"
#include "engine/di/DiContainer.h"
#include "platform/desktop/localization/Localization.h"

void ChangeLanguageByButton::InjectDependencies(engine::DiContainer& container) { container.Inject(_localization); }

void ChangeLanguageByButton::Awake() {
  for (const auto& button : _buttons) {
    if (!button) throw std::logic_error("A language button of '" + gameObject().name() + "' is missing");
    // Captured by value below, since this local ends with its loop pass, long before a click.
    const std::string language = button->gameObject().name();
    button->onClick.AddListener(
        engine::WhileAlive(*this, [language](ChangeLanguageByButton& self) { self.ChangeLanguage(language); }));
  }
}

void ChangeLanguageByButton::ChangeLanguage(const std::string& language) {
  _localization->SetCurrentLanguage(language);
}

void ChangeLanguageByButton::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<ChangeLanguageByButton>("ChangeLanguageByButton")
      .Field("_buttons", &ChangeLanguageByButton::_buttons);
}
