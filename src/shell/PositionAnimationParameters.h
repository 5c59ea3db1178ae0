#pragma once

#include "engine/content/DataAsset.h"
#include "shell/PositionAnimationParameter.h"

namespace engine {
class TypeRegistry;
}

// The four page moves of a navigation, one asset for every screen size.
class PositionAnimationParameters : public engine::DataAsset {
 public:
  PositionAnimationParameter OpenAnimationParameter;
  PositionAnimationParameter CloseAnimationParameter;
  PositionAnimationParameter ReturnOpenAnimationParameter;
  PositionAnimationParameter ReturnCloseAnimationParameter;
  // Carried for the editor; the animator moves by its own duration.
  float AnimationDuration = 0;

  static void RegisterType(engine::TypeRegistry& registry);
};
