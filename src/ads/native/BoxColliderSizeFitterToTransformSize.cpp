/*
 * Fits a box collider to its object's rectangle in two steps. Awake checks for the rectangle
 * transform and makes sure a collider exists; Start then copies the width and height into it.
 */
#include "ads/native/BoxColliderSizeFitterToTransformSize.h"

#include <stdexcept>

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/RectTransform.h"

namespace Scripts::AD::Native {

namespace {

engine::RectTransform& RectOf(engine::GameObject& object) {
  auto* rect = dynamic_cast<engine::RectTransform*>(&object.transform());
  if (rect == nullptr)
    throw std::logic_error("BoxColliderSizeFitterToTransformSize on '" + object.name() + "' needs a RectTransform");
  return *rect;
}

}  // namespace

void BoxColliderSizeFitterToTransformSize::Awake() {
  // Called only for its check: an object without a RectTransform throws here, before a collider is
  // added.
  RectOf(gameObject());
  if (!gameObject().GetComponent<engine::BoxCollider>()) gameObject().AddComponent<engine::BoxCollider>();
}

void BoxColliderSizeFitterToTransformSize::Start() {
  auto collider = gameObject().GetComponent<engine::BoxCollider>();
  if (!collider) return;
  const engine::Rect rect = RectOf(gameObject()).rect();
  // Only x and y change: a 320 by 50 rectangle with a collider of depth 1 gives {320, 50, 1}.
  collider->size = {rect.width, rect.height, collider->size.z};
}

void BoxColliderSizeFitterToTransformSize::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<BoxColliderSizeFitterToTransformSize>("BoxColliderSizeFitterToTransformSize");
}

}  // namespace Scripts::AD::Native
