/*
 * Registers the page-move data: a record with a start and an end position, and an asset that
 * groups four such records with a duration. PageAnimator takes one of the four for each move.
 */
#include "shell/PositionAnimationParameters.h"

#include "engine/content/TypeRegistry.h"

void PositionAnimationParameter::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterRecord<PositionAnimationParameter>("PositionAnimationParameter")
      .Field("AnimationStartPosition", &PositionAnimationParameter::AnimationStartPosition)
      .Field("AnimationEndPosition", &PositionAnimationParameter::AnimationEndPosition);
}

void PositionAnimationParameters::RegisterType(engine::TypeRegistry& registry) {
  // The four move fields are of the record type registered above. The duration has the same range,
  // 0 to 10 seconds, as PageAnimator's own.
  registry.RegisterAsset<PositionAnimationParameters>("PositionAnimationParameters")
      .Field("OpenAnimationParameter", &PositionAnimationParameters::OpenAnimationParameter)
      .Field("CloseAnimationParameter", &PositionAnimationParameters::CloseAnimationParameter)
      .Field("ReturnOpenAnimationParameter", &PositionAnimationParameters::ReturnOpenAnimationParameter)
      .Field("ReturnCloseAnimationParameter", &PositionAnimationParameters::ReturnCloseAnimationParameter)
      .Field("AnimationDuration", &PositionAnimationParameters::AnimationDuration, kAnimationDurationRange);
}
