#pragma once

#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}
namespace platform::share {
class ShareSheet;
}

// A button that offers the application's store page address through the system's share sheet, as plain text
// without a subject. Needs a Button on its object.
class ShareButton : public engine::Component {
 public:
  void InjectDependencies(engine::DiContainer& container) override;
  void Awake() override;

  // Builds the address anew at every share.
  void ShowBoxShareWith();

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  platform::share::ShareSheet* _shareSheet = nullptr;
};
