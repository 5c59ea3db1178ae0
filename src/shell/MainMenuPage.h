/*
 * Declares the menu component, whose handlers each open one page through the injected PageOpener.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "shell/PageOpener.h"

namespace engine {
class TypeRegistry;
}

// The main menu's buttons: the catalog, the instructions and the settings.
class MainMenuPage : public engine::Component {
 public:
  void InjectDependencies(engine::DiContainer& container) override;
  void Awake() override;

  // The three pages opened from here are the ones PageOpener::OpenLastPage leads back to the main
  // menu.
  void OpenAddonsPage();
  void OpenInstructionsPage();
  void OpenSettingsPage();

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  // The buttons are registered as fields in RegisterType, whereas _pageOpener comes from the
  // container.
  engine::Ref<engine::Button> _openAddonsButton;
  engine::Ref<engine::Button> _openInstructionsButton;
  engine::Ref<engine::Button> _openSettingsButton;
  engine::Ref<PageOpener> _pageOpener;
};
