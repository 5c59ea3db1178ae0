/*
 * Connects three menu buttons to three pages. Awake subscribes one handler to each button, and
 * each handler asks the injected PageOpener for a forward move. The handlers keep no state, so a
 * press during a running transition is dropped, not queued.
 */
#include "shell/MainMenuPage.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/WhileAlive.h"

void MainMenuPage::InjectDependencies(engine::DiContainer& container) { container.Inject(_pageOpener); }

void MainMenuPage::Awake() {
  // Needs all three button references to be filled by now, from the fields named in RegisterType.
  _openAddonsButton->onClick.AddListener(engine::WhileAlive(*this, &MainMenuPage::OpenAddonsPage));
  _openInstructionsButton->onClick.AddListener(engine::WhileAlive(*this, &MainMenuPage::OpenInstructionsPage));
  _openSettingsButton->onClick.AddListener(engine::WhileAlive(*this, &MainMenuPage::OpenSettingsPage));
}

void MainMenuPage::OpenAddonsPage() { _pageOpener->Open(Page::Addons); }

void MainMenuPage::OpenInstructionsPage() { _pageOpener->Open(Page::Instruction); }

void MainMenuPage::OpenSettingsPage() { _pageOpener->Open(Page::Settings); }

void MainMenuPage::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<MainMenuPage>("MainMenuPage")
      .Field("_openAddonsButton", &MainMenuPage::_openAddonsButton)
      .Field("_openInstructionsButton", &MainMenuPage::_openInstructionsButton)
      .Field("_openSettingsButton", &MainMenuPage::_openSettingsButton);
}
