#pragma once

#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}

// The installer page's open button: hands the add-on file the latest installation stored to the system,
// which opens it with the application that handles it. Needs a Button on its object.
class AddonOpenerButton : public engine::Component {
 public:
  void Awake() override;

  // Raises engine::NullReferenceError, opening nothing, when no installation has stored a file.
  void Open();

  static void RegisterType(engine::TypeRegistry& registry);
};
