#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "shell/PageOpener.h"

namespace engine {
class TypeRegistry;
}

// The phone's back key: asks for an interstitial, then goes one level up the page tree, without waiting
// for the ad. Lives as long as the scene.
class AndroidBackButtonHandler : public engine::Component {
 public:
  void InjectDependencies(engine::DiContainer& container) override;
  void Update() override;

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  engine::Ref<PageOpener> _pageOpener;
};
