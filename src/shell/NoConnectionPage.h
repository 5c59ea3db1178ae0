#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "shell/Page.h"
#include "shell/PageOpener.h"

namespace engine {
class TypeRegistry;
}

// The panel shown when something could not be fetched: its reload button opens the page set in the editor
// anew with the forward transition, so that the page builds itself again.
class NoConnectionPage : public engine::Component {
 public:
  void InjectDependencies(engine::DiContainer& container) override;
  void Awake() override;

  void ReturnToPage();

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  engine::Ref<engine::Button> _reloadButton;
  Page _pageToReturn = Page::StartLoading;
  engine::Ref<PageOpener> _pageOpener;
};
