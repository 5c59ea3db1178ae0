#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace engine {
class TypeRegistry;
}
namespace platform::localization {
class Localization;
}

// A row of language buttons: each selects the language its object is named after, by the name the object had
// when this component was created.
class ChangeLanguageByButton : public engine::Component {
 public:
  void InjectDependencies(engine::DiContainer& container) override;
  void Awake() override;

  // Makes `language` current everywhere: every localized text follows.
  void ChangeLanguage(const std::string& language);

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  std::vector<engine::Ref<engine::Button>> _buttons;
  platform::localization::Localization* _localization = nullptr;
};
