#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "shell/PositionAnimationParameters.h"

namespace engine {
class TypeRegistry;
}

// Slides pages across the canvas. An outgoing page is owned by its move from then on: the move's end
// destroys it.
class PageAnimator : public engine::Component {
 public:
  void Awake() override;

  engine::Seconds AnimationDuration() const;

  void Open(engine::RectTransform& pageRect);
  void Close(engine::RectTransform& pageRect);
  void ReturnOpen(engine::RectTransform& pageRect);
  void ReturnClose(engine::RectTransform& pageRect);

  engine::TweenHandle StartAnimation(engine::RectTransform& rect, const PositionAnimationParameter& animationParameter);
  // The size of the canvas's own rectangle, read at the moment a move starts.
  engine::Vector2 GetCanvasSize() const;

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  const PositionAnimationParameters& Parameters() const;
  void MoveIn(engine::RectTransform& pageRect, const PositionAnimationParameter& animationParameter);
  void MoveOutAndDestroy(engine::RectTransform& pageRect, const PositionAnimationParameter& animationParameter);

  engine::Seconds _animationDuration{0};
  std::shared_ptr<PositionAnimationParameters> _positionAnimationParameters;
  engine::Ref<engine::RectTransform> _canvasRect;
};
