/*
 * Steps a row of pages by buttons or by swipes. Both ways end in Next or Previous, which change
 * the page number and the target position together, and Move then tweens the content to that
 * target. Start must run before the first step, since it sets the page count and takes the
 * content's resting place as page 1.
 */
#include "ui/ScrollViewSwipeController.h"

#include <cmath>
#include <memory>

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Screen.h"
#include "engine/tween/EaseNames.h"

namespace {
// The buttons may outlive the carousel; their listeners then do nothing.
template <class Action>
auto WhileAlive(ScrollViewSwipeController& controller, Action action) {
  std::weak_ptr<engine::Object> weak = controller.weak_from_this();
  return [weak, action] {
    // The cast back is sound because the weak pointer was taken from this very controller.
    if (auto self = weak.lock(); engine::Exists(self)) action(static_cast<ScrollViewSwipeController&>(*self));
  };
}
}  // namespace

void ScrollViewSwipeController::Awake() {
  if (_nextButton) _nextButton->onClick.AddListener(WhileAlive(*this, [](ScrollViewSwipeController& c) { c.Next(); }));
  if (_previousButton) _previousButton->onClick.AddListener(WhileAlive(*this, [](ScrollViewSwipeController& c) { c.Previous(); }));
  // A fifteenth of the screen width, read once: 1080 gives 72, and a drag must be longer than that
  // to turn a page.
  _dragThreshould = static_cast<float>(engine::Screen::width() / 15);
}

void ScrollViewSwipeController::Start() {
  // Each direct child counts as a page, and only those present now; with none, both Next and
  // Previous return early.
  _maxPage = static_cast<std::int32_t>(_contentRect->gameObject().children().size());
  _currentPage = 1;
  _targetPosition = _contentRect->localPosition;
}

void ScrollViewSwipeController::Next() {
  if (_currentPage >= _maxPage) return;
  _currentPage += 1;
  // The step is added to the last target, not to the present position, so a second click during a
  // move still lands exactly one page further.
  _targetPosition = _targetPosition + _pageStep;
  Move();
}

void ScrollViewSwipeController::Previous() {
  if (_currentPage <= 1) return;
  _currentPage -= 1;
  _targetPosition = _targetPosition - _pageStep;
  Move();
}

void ScrollViewSwipeController::Move() {
  engine::Tweens::MoveLocal(*_contentRect, _targetPosition, engine::Seconds(_moveTime), false)->SetEase(_easeType);
}

void ScrollViewSwipeController::OnEndDrag(const engine::PointerEventData& eventData) {
  const float d = eventData.position.x - eventData.pressPosition.x;
  if (std::abs(d) > _dragThreshould) {
    // A drag to the right pulls the earlier page into view, so a positive distance goes back.
    if (d > 0) Previous();
    else Next();
  } else {
    // Too short to turn the page: the content goes back to the current target.
    Move();
  }
}

void ScrollViewSwipeController::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<ScrollViewSwipeController>("ScrollViewSwipeController")
      .Field("_pageStep", &ScrollViewSwipeController::_pageStep)
      .Field("_contentRect", &ScrollViewSwipeController::_contentRect)
      .Field("_moveTime", &ScrollViewSwipeController::_moveTime)
      .Field("_easeType", &ScrollViewSwipeController::_easeType)
      .Field("_nextButton", &ScrollViewSwipeController::_nextButton)
      .Field("_previousButton", &ScrollViewSwipeController::_previousButton);
}
