#include "settings/CurrentLanguageMark.h"

#include <stdexcept>

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/WhileAlive.h"
#include "engine/runtime/Engine.h"
#include "platform/desktop/localization/Localization.h"

void CurrentLanguageMark::Awake() {
  if (!_mark) throw std::logic_error("The language mark on '" + gameObject().name() + "' has nothing to show");
  _language = gameObject().name();
  _localization = &engine().Service<platform::localization::Localization>();
  _languageChanged =
      _localization->LanguageChanged.AddListener(engine::WhileAlive(*this, &CurrentLanguageMark::ShowMark));
  // The event only reports later changes, so the state at creation has to be applied here.
  ShowMark();
}

void CurrentLanguageMark::OnDestroy() {
  // Still null if Awake threw over a missing mark or never ran; then there is no subscription to
  // remove.
  if (_localization != nullptr) _localization->LanguageChanged.RemoveListener(_languageChanged);
}

void CurrentLanguageMark::ShowMark() { _mark->SetActive(_localization->CurrentLanguage() == _language); }

void CurrentLanguageMark::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<CurrentLanguageMark>("CurrentLanguageMark").Field("_mark", &CurrentLanguageMark::_mark);
}
