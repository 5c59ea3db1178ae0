#pragma once

#include "engine/content/DataAsset.h"
#include "engine/content/DurationRange.h"
#include "engine/time/TimeTypes.h"
#include "shell/PositionAnimationParameter.h"

namespace engine {
class TypeRegistry;
}

// How long a page move may take; the editor accepts nothing below 0.
inline constexpr engine::DurationRange<engine::Seconds> kAnimationDurationRange{engine::Seconds(0),
                                                                                engine::Seconds(10)};

// The four page moves of a navigation, one asset for every screen size.
class PositionAnimationParameters : public engine::DataAsset {
 public:
  PositionAnimationParameter OpenAnimationParameter;
  PositionAnimationParameter CloseAnimationParameter;
  PositionAnimationParameter ReturnOpenAnimationParameter;
  PositionAnimationParameter ReturnCloseAnimationParameter;
  // Carried for the editor; the animator moves by its own duration.
  engine::Seconds AnimationDuration{0};

  static void RegisterType(engine::TypeRegistry& registry);
};
