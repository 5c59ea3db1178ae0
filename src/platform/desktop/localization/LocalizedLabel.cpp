#include "platform/desktop/localization/LocalizedLabel.h"

#include <stdexcept>

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/WhileAlive.h"
#include "engine/runtime/Engine.h"
#include "platform/desktop/localization/Localization.h"

namespace platform::localization {

void LocalizedLabel::Awake() {
  _label = gameObject().GetComponent<engine::Label>();
  if (!_label) throw std::logic_error("The localized label on '" + gameObject().name() + "' has no Label to show in");
  _localization = &engine().Service<Localization>();
  _languageChanged =
      _localization->LanguageChanged.AddListener(engine::WhileAlive(*this, &LocalizedLabel::FollowLanguage));
  ShowTranslation();
}

void LocalizedLabel::OnDestroy() {
  if (_localization != nullptr) _localization->LanguageChanged.RemoveListener(_languageChanged);
}

void LocalizedLabel::ShowTranslation() {
  _shown = _localization->Translate(key);
  _label->SetText(_shown);
}

void LocalizedLabel::FollowLanguage() {
  // Code that has written the label since (a status line, say) has the last word.
  if (_label->text == _shown) ShowTranslation();
}

void LocalizedLabel::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<LocalizedLabel>("LocalizedLabel")
      .Field(
          "key", &LocalizedLabel::key, [](const std::string& value) { return !value.empty(); },
          "expected a translation key");
}

}  // namespace platform::localization
