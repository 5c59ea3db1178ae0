#include "shell/AndroidBackButtonHandler.h"

#include "engine/content/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "shell/InterstitialRequest.h"

void AndroidBackButtonHandler::InjectDependencies(engine::DiContainer& container) { container.Inject(_pageOpener); }

void AndroidBackButtonHandler::Update() {
  if (!engine().input().GetKeyDown(engine::KeyCode::Escape)) return;
  RequestInterstitial();
  // The ad has been requested even where this does nothing, as on the main menu or during a
  // transition.
  _pageOpener->OpenLastPage();
}

void AndroidBackButtonHandler::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<AndroidBackButtonHandler>("AndroidBackButtonHandler");
}
