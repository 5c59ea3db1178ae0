/*
 * Turns the four page moves of a navigation into position tweens scaled to the canvas. Each public
 * move picks its parameter from the shared asset; an incoming page is first put at its start,
 * while an outgoing one leaves from wherever it stands and is destroyed at the end. Awake has to
 * run before a move, because it finds the rectangle that gives the scale.
 */
#include "shell/PageAnimator.h"

#include <stdexcept>

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/runtime/RunningEngine.h"

void PageAnimator::Awake() { _canvasRect = gameObject().GetComponent<engine::RectTransform>(); }

// PageOpener reads this once, in its Start, to set its guard: 0.4 seconds here gives a guard of
// 0.3.
engine::Seconds PageAnimator::AnimationDuration() const { return _animationDuration; }

// Called while the arguments of a move are prepared, so an unset asset throws before that move
// touches its page.
const PositionAnimationParameters& PageAnimator::Parameters() const {
  if (!_positionAnimationParameters)
    throw std::logic_error("The page animator has no _positionAnimationParameters asset");
  return *_positionAnimationParameters;
}

engine::Vector2 PageAnimator::GetCanvasSize() const { return _canvasRect->sizeDelta; }

engine::TweenHandle PageAnimator::StartAnimation(engine::RectTransform& rect,
                                                 const PositionAnimationParameter& animationParameter) {
  const engine::Vector2 size = GetCanvasSize();
  const engine::Vector2 end = animationParameter.AnimationEndPosition;
  // An end of (-1, 0) on a canvas of 1080 by 1920 becomes the local position (-1080, 0, 0).
  return engine::Tweens::MoveLocal(rect, engine::Vector3(end.x * size.x, end.y * size.y, 0), AnimationDuration());
}

void PageAnimator::MoveIn(engine::RectTransform& pageRect, const PositionAnimationParameter& animationParameter) {
  const engine::Vector2 size = GetCanvasSize();
  const engine::Vector2 start = animationParameter.AnimationStartPosition;
  // The tween is given only an end, so the page must already stand at its start when it begins.
  pageRect.localPosition = engine::Vector3(start.x * size.x, start.y * size.y, 0);
  StartAnimation(pageRect, animationParameter);
}

void PageAnimator::MoveOutAndDestroy(engine::RectTransform& pageRect,
                                     const PositionAnimationParameter& animationParameter) {
  // The callback holds the page weakly, so the tween does not keep it alive; if it is gone before
  // the move ends, nothing is left to destroy.
  std::weak_ptr<engine::GameObject> page = pageRect.gameObjectPtr();
  StartAnimation(pageRect, animationParameter)->OnComplete([page] {
    if (auto object = page.lock()) engine::Destroy(*object);
  });
}

void PageAnimator::Open(engine::RectTransform& pageRect) { MoveIn(pageRect, Parameters().OpenAnimationParameter); }

void PageAnimator::Close(engine::RectTransform& pageRect) {
  MoveOutAndDestroy(pageRect, Parameters().CloseAnimationParameter);
}

void PageAnimator::ReturnOpen(engine::RectTransform& pageRect) {
  MoveIn(pageRect, Parameters().ReturnOpenAnimationParameter);
}

void PageAnimator::ReturnClose(engine::RectTransform& pageRect) {
  MoveOutAndDestroy(pageRect, Parameters().ReturnCloseAnimationParameter);
}

void PageAnimator::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<PageAnimator>("PageAnimator")
      .Field("AnimationDuration", &PageAnimator::_animationDuration, kAnimationDurationRange)
      .Field("_positionAnimationParameters", &PageAnimator::_positionAnimationParameters);
}
