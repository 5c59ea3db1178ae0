#pragma once

#include <memory>

#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/DiContainer.h"

namespace engine {
class TypeRegistry;
}

namespace Scripts::AD::Native {

// Where a page shows a native ad: on creation it puts a native-ad container from its template below its own
// object, stretched over its rectangle, so that pages share one native-ad design.
class NativeAdPlace : public engine::Component {
 public:
  void InjectDependencies(engine::DiContainer& container) override;
  void Awake() override;

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  std::shared_ptr<engine::Template> _nativeAdPrefab;
  engine::Ref<engine::DiContainer> _diContainer;
};

}  // namespace Scripts::AD::Native
