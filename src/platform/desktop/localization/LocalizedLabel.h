#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

namespace engine {
class TypeRegistry;
}

namespace platform::localization {

class Localization;

// Shows the translation of `key` in the label on its object: from its awakening on, and again whenever the
// language changes while it lives, unless code has written the label meanwhile.
class LocalizedLabel : public engine::Component {
 public:
  LocalizedLabel() = default;
  // A copy is a new label of the same key: it follows the language on its own once it awakes.
  LocalizedLabel(const LocalizedLabel& other) : engine::Component(other), key(other.key) {}

  std::string key;

  void Awake() override;
  void OnDestroy() override;

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  void ShowTranslation();
  void FollowLanguage();

  engine::Ref<engine::Label> _label;
  Localization* _localization = nullptr;
  engine::Event<>::Subscription _languageChanged = 0;
  std::string _shown;  // the translation last written
};

}  // namespace platform::localization
