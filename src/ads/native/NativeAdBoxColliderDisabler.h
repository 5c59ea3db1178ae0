#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionHandlers.h"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace Scripts::AD::Native {

// Stands beside a native ad's part, as big as the part, and switches the part's collider off while UI that
// is drawn over the ad covers it, so the touch reaches that UI and not the ad. A blocker is a collider on a
// layer of the AdMob settings' NativeDisablerLayer, on an object with a rectangle transform, under a root
// canvas sorted at or above the part's. Its object must have a rectangle transform.
class NativeAdBoxColliderDisabler : public engine::Component,
                                    public engine::ICollisionEnterHandler,
                                    public engine::ICollisionExitHandler {
 public:
  // The part's collider that this watcher switches.
  engine::Ref<engine::Collider> DependentCollider;

  // A watcher for the ad part `toCreateDisabler` (whose transform must be a rectangle transform): named
  // "<part> BoxColliderDisabler", a sibling of the part with its anchors, position, pivot and size,
  // switching the part's box collider (none when the part has no box collider).
  static std::shared_ptr<NativeAdBoxColliderDisabler> CreateFor(engine::GameObject& toCreateDisabler);

  // The blockers overlapping now; writing it enables the part's collider exactly at 0 (negative included,
  // any other value disables it).
  int CountOfDisablers() const { return _countOfDisablers; }
  void SetCountOfDisablers(int value);

  void EnableDependentCollider(bool isEnable);
  bool IsCollidedWithDisabler(const engine::Collider& other) const;

  void Awake() override;
  void Start() override;
  void OnCollisionEnter(engine::Collider& other) override;
  void OnCollisionExit(engine::Collider& other) override;

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  int _countOfDisablers = 0;
};

}  // namespace Scripts::AD::Native
