#pragma once

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toast.h"

namespace engine {
class TypeRegistry;
}

// A button that leads to rating the application on its store page, and tells the user in a toast when
// nothing here could open the page. Needs a Button on its object.
class RateUsButton : public engine::Component {
 public:
  static constexpr const char* NOT_OPENED_TRANSLATION_KEY = "Rate/NotOpened";

  void InjectDependencies(engine::DiContainer& container) override;
  void Awake() override;

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  engine::Task<> RateAndTell();

  engine::Ref<engine::Toast> _toast;
};
