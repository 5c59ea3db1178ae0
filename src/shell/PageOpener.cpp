#include "shell/PageOpener.h"

#include <stdexcept>

#include "catalog/CurrentAddonContainer.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/diagnostics/Log.h"

namespace {
// The guard lifts at three quarters of a transition, so the next navigation may begin while the
// previous page is still finishing its slide-out.
constexpr double kGuardShareOfTransition = 0.75;
}  // namespace

void PageOpener::InjectDependencies(engine::DiContainer& container) {
  container.Inject(_pageProvider);
  container.Inject(_pageAnimator);
  container.Inject(_diContainer);
}

void PageOpener::Start() { _openingTime = _pageAnimator->AnimationDuration() * kGuardShareOfTransition; }

void PageOpener::Open(Page pageName) { Navigate(pageName, Direction::Forward); }

void PageOpener::Return(Page pageName) { Navigate(pageName, Direction::Backward); }

void PageOpener::OpenLastPage() {
  switch (_lastOpenedPage) {
    case Page::StartLoading:
    case Page::MainMenu:
    case Page::ConfirmToAdToOpenInstaller:
      return;
    case Page::Instruction:
    case Page::Settings:
    case Page::Addons:
      Return(Page::MainMenu);
      return;
    case Page::Politics:
      Return(Page::Settings);
      return;
    case Page::AddonInfo:
      Return(Page::Addons);
      return;
    case Page::AddonSupportedVersions:
      Return(Page::AddonInfo);
      return;
    case Page::AddonInstaller:
      // A finished installation goes back to its add-on; a running one asks whether to cancel it.
      Return(CurrentAddonContainer::IsDownloaded() ? Page::AddonInfo : Page::CancelInstall);
      return;
    case Page::CancelInstall:
      Return(Page::AddonInstaller);
      return;
  }
}

void PageOpener::StopOpening() { _isOpening = false; }

void PageOpener::Navigate(Page pageName, Direction direction) {
  if (_isOpening) return;
  // The guard is taken before the lookup, so a failing lookup still holds it for its full time.
  _isOpening = true;
  Invoke([this] { StopOpening(); }, _openingTime);

  const auto prefab = _pageProvider->GetPagePrefab(pageName);
  const auto page = _diContainer->InstantiatePrefab(*prefab, &gameObject());
  const auto pageRect = page->GetComponent<engine::RectTransform>();
  if (!pageRect) {
    engine::Destroy(*page);
    throw std::logic_error("The template of page " + ToString(pageName) + " has no RectTransform at its root");
  }

  if (const auto previous = _lastOpenedPageRect.Lock()) {
    if (direction == Direction::Forward)
      _pageAnimator->Close(*previous);
    else
      _pageAnimator->ReturnClose(*previous);
  }
  if (direction == Direction::Forward)
    _pageAnimator->Open(*pageRect);
  else
    _pageAnimator->ReturnOpen(*pageRect);

  _lastOpenedPageRect = pageRect;
  _lastOpenedPage = pageName;
  engine::Log::Info((direction == Direction::Forward ? "Opened page " : "Returned to page ") + ToString(pageName));
}

void PageOpener::RegisterType(engine::TypeRegistry& registry) { registry.RegisterComponent<PageOpener>("PageOpener"); }
