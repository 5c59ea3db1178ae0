#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/physics/ColliderClickHandler.h"

namespace platform::admob {

class AdmobSdk;

// Put by the SDK on each object registered as a part of a native ad: a tap that reaches the object's
// collider is a click on the ad that the object shows now.
class NativeAdPartTap : public engine::Component, public engine::IColliderClickHandler {
 public:
  explicit NativeAdPartTap(std::weak_ptr<AdmobSdk> sdk) : _sdk(std::move(sdk)) {}

  void OnMouseUpAsButton() override;

 private:
  std::weak_ptr<AdmobSdk> _sdk;
};

}  // namespace platform::admob
