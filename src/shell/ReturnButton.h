#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "shell/Page.h"
#include "shell/PageOpener.h"

namespace engine {
class TypeRegistry;
}

// A page's own back button: goes to the page set in the editor with the backward transition, whatever
// the current page is, asking for an interstitial first unless told not to. Needs a Button on its object.
class ReturnButton : public engine::Component {
 public:
  void InjectDependencies(engine::DiContainer& container) override;
  void Awake() override;

  void ShowAdThenReturn();
  void ReturnToPage();

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  Page _pageToReturn = Page::StartLoading;
  bool _needShowAdsOnClose = true;
  engine::Ref<PageOpener> _pageOpener;
};
