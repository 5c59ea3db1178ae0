#include "widgets/ScrollViewSwipeController.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/WhileAlive.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/RunningEngine.h"
#include "engine/tween/EaseNames.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"

void ScrollViewSwipeController::Awake() {
  // The buttons may outlive the carousel; their listeners then do nothing.
  if (_nextButton) _nextButton->onClick.AddListener(engine::WhileAlive(*this, &ScrollViewSwipeController::Next));
  if (_previousButton)
    _previousButton->onClick.AddListener(engine::WhileAlive(*this, &ScrollViewSwipeController::Previous));
  _dragThreshould = static_cast<float>(engine().screen().width() / 15);
}

void ScrollViewSwipeController::Start() {
  _maxPage = static_cast<std::int32_t>(_contentRect->gameObject().children().size());
  _currentPage = 1;
  _targetPosition = _contentRect->localPosition;
  DecodeNeighbours();
}

void ScrollViewSwipeController::Next() {
  if (_currentPage >= _maxPage) return;
  _currentPage += 1;
  _targetPosition = _targetPosition + _pageStep;
  Move();
  DecodeNeighbours();
}

void ScrollViewSwipeController::Previous() {
  if (_currentPage <= 1) return;
  _currentPage -= 1;
  _targetPosition = _targetPosition - _pageStep;
  Move();
  DecodeNeighbours();
}

void ScrollViewSwipeController::Move() {
  engine::Tweens::MoveLocal(*_contentRect, _targetPosition, _moveTime, false)->SetEase(_easeType);
}

void ScrollViewSwipeController::OnEndDrag(const engine::PointerEventData& eventData) {
  const float d = eventData.position.x - eventData.pressPosition.x;
  if (std::abs(d) > _dragThreshould) {
    if (d > 0)
      Previous();
    else
      Next();
  } else {
    Move();
  }
}

void ScrollViewSwipeController::DecodeNeighbours() {
  auto* render = engine().FindService<engine::RenderSystem>();
  if (render == nullptr) return;
  const auto& pages = _contentRect->gameObject().children();
  for (const std::int32_t page : {_currentPage - 1, _currentPage + 1}) {
    if (page < 1 || page > static_cast<std::int32_t>(pages.size())) continue;
    std::vector<std::shared_ptr<engine::Image>> images;
    pages[static_cast<std::size_t>(page - 1)]->GetComponentsInChildren(images);
    for (const auto& image : images)
      if (image->sprite) render->DecodeAhead(*image->sprite, *image);
  }
}

void ScrollViewSwipeController::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<ScrollViewSwipeController>("ScrollViewSwipeController")
      .Field("_pageStep", &ScrollViewSwipeController::_pageStep)
      .Field("_contentRect", &ScrollViewSwipeController::_contentRect)
      .Field("_moveTime", &ScrollViewSwipeController::_moveTime,
             engine::DurationRange<engine::Seconds>{engine::Seconds(0), engine::Seconds(10)})
      .Field("_easeType", &ScrollViewSwipeController::_easeType)
      .Field("_nextButton", &ScrollViewSwipeController::_nextButton)
      .Field("_previousButton", &ScrollViewSwipeController::_previousButton);
}
