#include "ads/native/NativeAdBoxColliderDisabler.h"

#include <stdexcept>
#include <string>

#include "ads/AdmobParameters.h"
#include "ads/AdsController.h"
#include "ads/admob/AdmobController.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "widgets/RectTransformExtensions.h"

namespace Scripts::AD::Native {

namespace {

engine::RectTransform& RectOf(engine::GameObject& object, const char* whose) {
  auto* rect = dynamic_cast<engine::RectTransform*>(&object.transform());
  if (rect == nullptr) throw std::logic_error(std::string(whose) + " '" + object.name() + "' needs a RectTransform");
  return *rect;
}

// The sorting order of the root canvas above `object`; an object under no canvas sorts with 0, as a root
// canvas does by default.
int RootSortingOrder(const engine::GameObject& object) {
  engine::Canvas* canvas = engine::Canvas::NearestCanvas(object);
  return canvas != nullptr ? canvas->rootCanvas().sortingOrder : 0;
}

}  // namespace

std::shared_ptr<NativeAdBoxColliderDisabler> NativeAdBoxColliderDisabler::CreateFor(
    engine::GameObject& toCreateDisabler) {
  // Fetched first, so a part without a RectTransform throws before a watcher is created.
  const engine::RectTransform& partRect = RectOf(toCreateDisabler, "A native ad part");
  auto watcher = engine::GameObject::Create<engine::RectTransform>(toCreateDisabler.name() + " BoxColliderDisabler");
  // Into the part's scene under the part's parent (the scene's roots when it has none); a new object has no
  // world position to keep.
  if (engine::Scene* scene = toCreateDisabler.scene())
    scene->Adopt(watcher, toCreateDisabler.parent());
  else
    watcher->SetParent(toCreateDisabler.parent());
  Assets::Scripts::Extensions::RectTransformExtensions::CopySizeAndPosition(RectOf(*watcher, "A watcher"), partRect);
  auto disabler = watcher->AddComponent<NativeAdBoxColliderDisabler>();
  // Assigned after the component is added, so Awake does not use it and Start reads it. If the
  // part has no box collider this stays empty, and no collision is ever counted.
  disabler->DependentCollider = std::shared_ptr<engine::Collider>(toCreateDisabler.GetComponent<engine::BoxCollider>());
  return disabler;
}

void NativeAdBoxColliderDisabler::Awake() {
  RectOf(gameObject(), "NativeAdBoxColliderDisabler on");
  // Off until start has sized it and set the count to 0: a cover met before that would be counted and
  // then forgotten by the reset, and its leaving would take the count below 0.
  gameObject().AddComponent<engine::BoxCollider>()->SetEnabled(false);
  auto body = gameObject().AddComponent<engine::Rigidbody>();
  body->constraints = engine::RigidbodyConstraints::FreezeAll;
  body->useGravity = false;
}

void NativeAdBoxColliderDisabler::Start() {
  auto own = gameObject().GetComponent<engine::BoxCollider>();
  if (const auto dependent = DependentCollider.Lock())
    if (auto* partRect = dynamic_cast<engine::RectTransform*>(&dependent->transform())) {
      const engine::Rect rect = partRect->rect();
      own->size = {rect.width, rect.height, own->size.z};
    }
  SetCountOfDisablers(0);
  own->SetEnabled(true);
}

void NativeAdBoxColliderDisabler::SetCountOfDisablers(int value) {
  _countOfDisablers = value;
  // With two overlapping objects the count goes 0, 1, 2 and the collider is off from 1 on; when
  // one leaves, 1 keeps it off, and only 0 turns it back on.
  EnableDependentCollider(value == 0);
}

void NativeAdBoxColliderDisabler::EnableDependentCollider(bool isEnable) {
  // A part without a box collider has nothing to switch.
  if (const auto dependent = DependentCollider.Lock()) dependent->SetEnabled(isEnable);
}

bool NativeAdBoxColliderDisabler::IsCollidedWithDisabler(const engine::Collider& other) const {
  const AdsController* ads = AdsController::Instance();
  // Without a controller the disabler layer is unknown, so nothing counts as a disabler.
  if (ads == nullptr || ads->AdmobController() == nullptr) return false;
  const engine::LayerMask disablers{ads->AdmobController()->Parameters().NativeDisablerLayer()};
  const engine::GameObject& otherObject = other.gameObject();
  if (!disablers.Contains(otherObject.layer())) return false;
  if (dynamic_cast<const engine::RectTransform*>(&otherObject.transform()) == nullptr) return false;
  const auto dependent = DependentCollider.Lock();
  if (!dependent) return false;
  // Equal orders count as covering: against a part on order 5, an object on 5 or 6 qualifies and
  // one on 4 does not.
  return RootSortingOrder(otherObject) >= RootSortingOrder(dependent->gameObject());
}

void NativeAdBoxColliderDisabler::OnCollisionEnter(engine::Collider& other) {
  if (IsCollidedWithDisabler(other)) SetCountOfDisablers(CountOfDisablers() + 1);
}

void NativeAdBoxColliderDisabler::OnCollisionExit(engine::Collider& other) {
  // The same test as on entry, so a collider outside the disabler layer changes the count in
  // neither direction.
  if (IsCollidedWithDisabler(other)) SetCountOfDisablers(CountOfDisablers() - 1);
}

void NativeAdBoxColliderDisabler::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<NativeAdBoxColliderDisabler>("NativeAdBoxColliderDisabler")
      .Field("DependentCollider", &NativeAdBoxColliderDisabler::DependentCollider);
}

}  // namespace Scripts::AD::Native
