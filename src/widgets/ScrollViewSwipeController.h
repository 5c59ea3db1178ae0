#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class TypeRegistry;
}

// Turns a scroll view's strip into a paged carousel: a swipe longer than the threshold, or the next and
// previous buttons, slide the strip one page step; a shorter swipe slides it back to the current page.
class ScrollViewSwipeController : public engine::Component, public engine::IEndDragHandler {
 public:
  void Awake() override;
  void Start() override;

  void Next();
  void Previous();
  void Move();
  void OnEndDrag(const engine::PointerEventData& eventData) override;

  std::int32_t currentPage() const { return _currentPage; }
  std::int32_t maxPage() const { return _maxPage; }
  float dragThreshold() const { return _dragThreshould; }

  static void RegisterType(engine::TypeRegistry& registry);

 private:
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
  engine::Vector3 _targetPosition;
  float _dragThreshould = 0;
};
