#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Toast.h"

namespace engine {
class TypeRegistry;
}

// Tells why its object's button does nothing: a tap on it while it takes no clicks shows the translation of
// `reasonKey` in the scene's toast. Needs a Button on its object; the toast comes by injection.
class DisabledButtonReason : public engine::Component, public engine::IPointerClickHandler {
 public:
  std::string reasonKey;

  void InjectDependencies(engine::DiContainer& container) override;
  void Awake() override;
  void OnPointerClick(const engine::PointerEventData& eventData) override;

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Toast> _toast;
};
