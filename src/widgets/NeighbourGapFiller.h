#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class TypeRegistry;
}

// Widens its rectangle over a sibling beside it while that sibling is hidden, so a missing picture leaves no
// empty slot: its left edge then goes to the left neighbour's left edge, its right edge to the right
// neighbour's right edge, and both come back when the neighbour shows again. Either neighbour may be unset.
// The object must carry a UI rectangle; the neighbours share its parent.
class NeighbourGapFiller : public engine::Component {
 public:
  void Awake() override;
  void Update() override;

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  engine::Ref<engine::RectTransform> _leftNeighbour;
  engine::Ref<engine::RectTransform> _rightNeighbour;
  engine::Ref<engine::RectTransform> _own;
  // The offsets the template gave, from which every widening is measured.
  engine::Vector2 _offsetMin;
  engine::Vector2 _offsetMax;
  bool _overLeft = false;
  bool _overRight = false;
};
