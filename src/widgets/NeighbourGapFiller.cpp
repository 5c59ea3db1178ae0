/*
 * Checks every frame which neighbours are hidden and rebuilds its own offsets only when that
 * differs from the last check. Each rebuild starts from the offsets saved in Awake, so widenings
 * never add up and a returning neighbour needs no undo step.
 */
#include "widgets/NeighbourGapFiller.h"

#include <stdexcept>

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"

namespace {
// An unset or vanished neighbour counts as not hidden, which is why Update may dereference the
// lock of one reported hidden.
bool Hidden(const engine::Ref<engine::RectTransform>& neighbour) {
  const auto rect = neighbour.Lock();
  return rect && !rect->gameObject().activeSelf();
}

// A child's horizontal edges in its parent's space.
float LeftInParent(engine::RectTransform& rect) {
  rect.SyncLayout();
  return rect.localPosition.x + rect.rect().xMin();
}
float RightInParent(engine::RectTransform& rect) {
  rect.SyncLayout();
  return rect.localPosition.x + rect.rect().xMax();
}
}  // namespace

void NeighbourGapFiller::Awake() {
  _own = gameObject().GetComponent<engine::RectTransform>();
  if (!_own) throw std::logic_error("NeighbourGapFiller on '" + gameObject().name() + "' needs a RectTransform");
  _offsetMin = _own->offsetMin();
  _offsetMax = _own->offsetMax();
}

void NeighbourGapFiller::Update() {
  const bool overLeft = Hidden(_leftNeighbour);
  const bool overRight = Hidden(_rightNeighbour);
  if (overLeft == _overLeft && overRight == _overRight) return;
  _overLeft = overLeft;
  _overRight = overRight;
  // The template's offsets go back before measuring; otherwise an edge widened earlier would be
  // measured from its widened place.
  _own->SetOffsetMin(_offsetMin);
  _own->SetOffsetMax(_offsetMax);
  engine::Vector2 min = _offsetMin;
  engine::Vector2 max = _offsetMax;
  // With its own left edge at 100 and the neighbour's at 0, the left offset drops by 100 and the
  // edges meet.
  if (overLeft) min.x -= LeftInParent(*_own) - LeftInParent(*_leftNeighbour.Lock());
  if (overRight) max.x += RightInParent(*_rightNeighbour.Lock()) - RightInParent(*_own);
  _own->SetOffsetMin(min);
  _own->SetOffsetMax(max);
}

void NeighbourGapFiller::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<NeighbourGapFiller>("NeighbourGapFiller")
      .Field("_leftNeighbour", &NeighbourGapFiller::_leftNeighbour)
      .Field("_rightNeighbour", &NeighbourGapFiller::_rightNeighbour);
}
