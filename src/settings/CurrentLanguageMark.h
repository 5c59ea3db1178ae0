#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine
namespace platform::localization {
class Localization;
}

// Marks a language button while its language is the current one: `_mark` (a highlight) is shown then and
// hidden otherwise. The language is the object's name at creation, as the button's own handler takes it.
class CurrentLanguageMark : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  void ShowMark();

  engine::Ref<engine::GameObject> _mark;
  platform::localization::Localization* _localization = nullptr;
  engine::Event<>::Subscription _languageChanged = 0;
  std::string _language;
};
