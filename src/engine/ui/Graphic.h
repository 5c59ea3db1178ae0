#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class RectTransform;
class TypeRegistry;

// Something drawn on a canvas inside its object's rectangle. A graphic that is a raycast target catches
// touches inside its rectangle (even where it is transparent), so whatever lies below gets none.
class Graphic : public Component {
 public:
  Color color;
  bool raycastTarget = true;

  RectTransform& rectTransform() const;
  // The colour the graphic is drawn with: its colour times the tint its button gives it.
  Color drawColor() const;
  void SetStateTint(Color tint) { _stateTint = tint; }
  Color stateTint() const { return _stateTint; }

 private:
  Color _stateTint;
};

}  // namespace engine
