/*
 * Sends the application to its loading page through the injected PageOpener when the component
 * starts.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "shell/PageOpener.h"

namespace engine {
class TypeRegistry;
}

// Opens the first page when the scene starts.
class ApplicationStartPoint : public engine::Component {
 public:
  void InjectDependencies(engine::DiContainer& container) override { container.Inject(_pageOpener); }
  // Opening needs the page map that PageProvider builds in its Awake, hence Start and not Awake.
  void Start() override { _pageOpener->Open(Page::StartLoading); }

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  engine::Ref<PageOpener> _pageOpener;
};
