#include "widgets/ScrollViewSwipeController.h"

#include <algorithm>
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
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"

namespace {
engine::Vector2 Flat(engine::Vector3 v) { return {v.x, v.y}; }
}  // namespace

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
  _firstPagePosition = _contentRect->anchoredPosition();
  if (const auto* view = _contentRect->parentRect()) _viewSize = view->rect().size();
  ShowButtons();
  DecodeNeighbours();
}

void ScrollViewSwipeController::Update() {
  // Screenshots may arrive after the start; a page that went away takes the current page with it.
  const auto pages = static_cast<std::int32_t>(_contentRect->gameObject().children().size());
  if (pages != _maxPage) {
    _maxPage = pages;
    if (_currentPage > std::max(_maxPage, 1)) TurnTo(std::max(_maxPage, 1));
    ShowButtons();
    DecodeNeighbours();
  }
  const auto* view = _contentRect->parentRect();
  if (view == nullptr || view->rect().size() == _viewSize) return;
  _viewSize = view->rect().size();
  // A slide was aimed at a place worked out for the old size: the page is put where it now belongs.
  if (_dragging) return;
  StopSlide();
  _contentRect->SetAnchoredPosition(RestPosition(_currentPage));
}

engine::Vector2 ScrollViewSwipeController::RestPosition(std::int32_t page) const {
  return _firstPagePosition + Flat(_pageStep) * static_cast<float>(page - 1);
}

void ScrollViewSwipeController::Next() {
  if (_currentPage >= _maxPage) return;
  TurnTo(_currentPage + 1);
}

void ScrollViewSwipeController::Previous() {
  if (_currentPage <= 1) return;
  TurnTo(_currentPage - 1);
}

void ScrollViewSwipeController::TurnTo(std::int32_t page) {
  _currentPage = page;
  Move();
  ShowButtons();
  DecodeNeighbours();
}

void ScrollViewSwipeController::Move() {
  StopSlide();
  // The tween moves the local position; the rest place is anchored, and the two differ by a plain shift (reading
  // the anchored position first brings the local one up to date with the drag's moves).
  const engine::Vector2 shift = RestPosition(_currentPage) - _contentRect->anchoredPosition();
  const engine::Vector3 target = _contentRect->localPosition + engine::Vector3{shift.x, shift.y, 0};
  _slide = engine::Tweens::MoveLocal(*_contentRect, target, _moveTime, false);
  _slide->SetEase(_easeType);
}

void ScrollViewSwipeController::StopSlide() {
  if (_slide) _slide->Kill();
  _slide.reset();
}

float ScrollViewSwipeController::PagesMoved() const {
  const engine::Vector2 step = Flat(_pageStep);
  const float length = step.x * step.x + step.y * step.y;
  if (length <= 0) return 0;
  const engine::Vector2 moved = _contentRect->anchoredPosition() - RestPosition(_currentPage);
  return (moved.x * step.x + moved.y * step.y) / length;
}

void ScrollViewSwipeController::OnBeginDrag(const engine::PointerEventData&) {
  // The finger takes the strip over from a slide still running.
  _dragging = true;
  StopSlide();
}

void ScrollViewSwipeController::OnEndDrag(const engine::PointerEventData& eventData) {
  _dragging = false;
  const float d = eventData.position.x - eventData.pressPosition.x;
  auto turn = static_cast<std::int32_t>(std::lround(PagesMoved()));
  // A swipe past the threshold that was let go before half a page still turns one page its way.
  if (turn == 0 && std::abs(d) > _dragThreshould) turn = d > 0 ? -1 : 1;
  const std::int32_t page = std::clamp(_currentPage + turn, 1, std::max(_maxPage, 1));
  if (page == _currentPage)
    Move();  // back to the page it left, from either end too
  else
    TurnTo(page);
}

void ScrollViewSwipeController::ShowButtons() {
  if (const auto previous = _previousButton.Lock()) previous->gameObject().SetActive(_currentPage > 1);
  if (const auto next = _nextButton.Lock()) next->gameObject().SetActive(_currentPage < _maxPage);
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
