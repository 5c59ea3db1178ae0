#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class TypeRegistry;
}

// Turns a scroll view's strip into a paged carousel that always comes to rest on a whole page: a drag
// settles on the page nearest to where it was let go, a swipe longer than the threshold turns at least one
// page, the next and previous buttons step one page from the page shown, and past either end the strip
// springs back. Each child of the strip is one page; the buttons show only where they can move. Rest places
// are kept as anchored positions, so a resize of the view leaves the page shown where it belongs.
class ScrollViewSwipeController : public engine::Component,
                                  public engine::IBeginDragHandler,
                                  public engine::IEndDragHandler {
 public:
  void Awake() override;
  void Start() override;
  // Follows a change of the view's size and of the number of pages.
  void Update() override;

  void Next();
  void Previous();
  // Slides the strip to the current page's rest place, from wherever it stands.
  void Move();
  void OnBeginDrag(const engine::PointerEventData& eventData) override;
  void OnEndDrag(const engine::PointerEventData& eventData) override;

  std::int32_t currentPage() const { return _currentPage; }
  std::int32_t maxPage() const { return _maxPage; }
  float dragThreshold() const { return _dragThreshould; }
  // Where the strip rests, as an anchored position, while `page` is shown.
  engine::Vector2 RestPosition(std::int32_t page) const;

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  void TurnTo(std::int32_t page);
  // The pages the strip has been moved by from the current page's rest place, not rounded.
  float PagesMoved() const;
  void StopSlide();
  void ShowButtons();
  // The pictures of the pages beside the current one are decoded off the main thread, so a slide shows them at
  // once; a run that draws nothing decodes nothing.
  void DecodeNeighbours();

  engine::Vector3 _pageStep;
  engine::Ref<engine::RectTransform> _contentRect;
  engine::Seconds _moveTime{0};
  engine::Ease _easeType = engine::kDefaultEase;
  engine::Ref<engine::Button> _nextButton;
  engine::Ref<engine::Button> _previousButton;
  std::int32_t _maxPage = 0;
  std::int32_t _currentPage = 0;
  // The first page's rest place; every other page's is a whole number of page steps from it.
  engine::Vector2 _firstPagePosition;
  float _dragThreshould = 0;
  engine::TweenHandle _slide;
  bool _dragging = false;
  // The view's size when the strip was last placed: a different one means the screen was resized.
  engine::Vector2 _viewSize;
};
