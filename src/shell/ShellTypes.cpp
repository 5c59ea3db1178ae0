/*
 * Gathers the shell's registrations so that a single call teaches the content registry its pages,
 * page-flow components, parameter records and installers. Most classes describe themselves through
 * their own RegisterType, which also lists the fields content may set. The installers are
 * registered here directly.
 */
#include "shell/ShellTypes.h"

#include "engine/content/TypeRegistry.h"
#include "shell/AndroidBackButtonHandler.h"
#include "shell/ApplicationStartPoint.h"
#include "shell/Installers.h"
#include "shell/MainMenuPage.h"
#include "shell/NoConnectionPage.h"
#include "shell/PageAnimator.h"
#include "shell/PageOpener.h"
#include "shell/PagePrefabMapping.h"
#include "shell/PageProvider.h"
#include "shell/PoliticsPage.h"
#include "shell/PositionAnimationParameters.h"
#include "shell/ReturnButton.h"
#include "shell/SettingsPage.h"
#include "shell/StartLoadingPage.h"

// Registers the name alone, with no fields, so content can place this component but sets nothing
// on it through the registry.
void ApplicationStartPoint::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<ApplicationStartPoint>("ApplicationStartPoint");
}

void RegisterShellTypes(engine::TypeRegistry& registry) {
  PagePrefabMapping::RegisterType(registry);
  PositionAnimationParameter::RegisterType(registry);
  PositionAnimationParameters::RegisterType(registry);
  PageProvider::RegisterType(registry);
  PageAnimator::RegisterType(registry);
  PageOpener::RegisterType(registry);
  ApplicationStartPoint::RegisterType(registry);
  AndroidBackButtonHandler::RegisterType(registry);
  ReturnButton::RegisterType(registry);
  NoConnectionPage::RegisterType(registry);
  StartLoadingPage::RegisterType(registry);
  MainMenuPage::RegisterType(registry);
  SettingsPage::RegisterType(registry);
  PoliticsPage::RegisterType(registry);
  // The installers expose no fields either. The string is the type name content uses, so renaming
  // one breaks content that still carries the old name.
  registry.RegisterComponent<PageProviderInstaller>("PageProviderInstaller");
  registry.RegisterComponent<PageOpenerInstaller>("PageOpenerInstaller");
  registry.RegisterComponent<PageAnimatorInstaller>("PageAnimatorInstaller");
  registry.RegisterComponent<AudioListenerInstaller>("AudioListenerInstaller");
  registry.RegisterComponent<ToastInstaller>("ToastInstaller");
}
