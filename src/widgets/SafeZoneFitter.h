#pragma once

#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}

// Fits its own rectangle's anchors to the screen's safe area once, on start; offsets and pivot stay, so
// a rectangle with zero offsets then covers exactly the safe area.
class SafeZoneFitter : public engine::Component {
 public:
  void Start() override;

  static void RegisterType(engine::TypeRegistry& registry);
};
