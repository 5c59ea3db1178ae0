#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "shell/PageOpener.h"

namespace engine {
class TypeRegistry;
}

// The settings page's way to the privacy policy; its own controls are components of their own.
class SettingsPage : public engine::Component {
 public:
  void InjectDependencies(engine::DiContainer& container) override;
  void Awake() override;

  void OpenPoliticsPage();

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  engine::Ref<engine::Button> _openPoliticsButton;
  engine::Ref<PageOpener> _pageOpener;
};
