#pragma once

#include <memory>

#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

namespace engine {
class TypeRegistry;
}

// Fills the info page from the current add-on when the page is made: its translated name and description,
// and one screenshot per picture, in order.
class AddonInfoLoader : public engine::Component {
 public:
  static constexpr const char* NO_CURRENT_ADDON_MESSAGE = "Текущий мод не сохранился!";

  void Awake() override { Load(); }

  // Throws NullReferenceError, filling nothing, when no add-on is current.
  void Load();

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  engine::Ref<engine::Label> _nameText;
  engine::Ref<engine::GameObject> _screenshotsParent;
  engine::Ref<engine::Label> _decriptionText;
  std::shared_ptr<engine::Template> _screenshotPrefab;
};
