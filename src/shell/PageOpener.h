#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/DiContainer.h"
#include "engine/ui/RectTransform.h"
#include "shell/Page.h"
#include "shell/PageAnimator.h"
#include "shell/PageProvider.h"

namespace engine {
class TypeRegistry;
}

// The one navigation service. Every accepted call creates a fresh page from its template, as the opener's
// last child, and slides the previous page out; while a transition holds the guard, calls do nothing.
class PageOpener : public engine::Component {
 public:
  void InjectDependencies(engine::DiContainer& container) override;
  void Start() override;

  // Forward to a page.
  void Open(Page pageName);
  // Back to a page, with the backward transition.
  void Return(Page pageName);
  // One level up the page tree from the current page; the start page, the main menu and the ad
  // confirmation have nothing above them.
  void OpenLastPage();
  // Lifts the guard; runs as the timed callback that Open and Return schedule.
  void StopOpening();

  Page LastOpenedPage() const { return _lastOpenedPage; }
  bool IsOpening() const { return _isOpening; }

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  enum class Direction { Forward, Backward };
  void Navigate(Page pageName, Direction direction);

  engine::Ref<PageProvider> _pageProvider;
  engine::Ref<PageAnimator> _pageAnimator;
  engine::Ref<engine::DiContainer> _diContainer;
  engine::Ref<engine::RectTransform> _lastOpenedPageRect;
  Page _lastOpenedPage = Page::StartLoading;
  bool _isOpening = false;
  engine::Seconds _openingTime{0};
};
