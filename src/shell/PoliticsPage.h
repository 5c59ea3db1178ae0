/*
 * Declares the policy page's component, which works with an accept button and the injected
 * PageOpener.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "shell/PageOpener.h"

namespace engine {
class TypeRegistry;
}

// The privacy policy: accepting it goes back to the settings.
class PoliticsPage : public engine::Component {
 public:
  void InjectDependencies(engine::DiContainer& container) override;
  void Awake() override;

  void OpenSettingsPage();

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  // Registered as a field in RegisterType, while _pageOpener is filled by InjectDependencies.
  engine::Ref<engine::Button> _policyAcceptButton;
  engine::Ref<PageOpener> _pageOpener;
};
