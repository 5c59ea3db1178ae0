#pragma once

#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}

namespace Scripts::AD::Native {

// Sizes its object's box collider to its rectangle's width and height once, on start, keeping the depth;
// later changes of the rectangle are not followed. Its object must have a rectangle transform; a box
// collider is added on awaking when the object has none.
class BoxColliderSizeFitterToTransformSize : public engine::Component {
 public:
  void Awake() override;
  void Start() override;

  static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace Scripts::AD::Native
