#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

// Position and scale of a scene object relative to its parent. The scene has no rotation.
class Transform : public Component {
 public:
  Vector3 localPosition;
  Vector3 localScale{1, 1, 1};

  Transform* parent() const;
  Vector3 position() const;
  void SetPosition(Vector3 world);
  // Scale from this object's local space to world space.
  Vector3 lossyScale() const;
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
};

}  // namespace engine
