#pragma once

#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}

// A button that leads to rating the application on its store page. Needs a Button on its object.
class RateUsButton : public engine::Component {
 public:
  void Awake() override;

  static void RegisterType(engine::TypeRegistry& registry);
};
