#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

namespace engine {
class TypeRegistry;
}

// Shows the current add-on's supported game versions as authored, untranslated; without any, the label
// keeps the template's text.
class VersionsPage : public engine::Component {
 public:
  void Awake() override;

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  engine::Ref<engine::Label> _versionsText;
};
