#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

namespace engine {
class TypeRegistry;
}

// Shows the current add-on's name, translated, and its supported game versions as authored, untranslated;
// without versions, that label keeps the template's text.
class VersionsPage : public engine::Component {
 public:
  void Awake() override;

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  engine::Ref<engine::Label> _addonNameText;
  engine::Ref<engine::Label> _versionsText;
};
