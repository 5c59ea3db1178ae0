#pragma once

#include <memory>

#include "engine/content/Template.h"
#include "shell/Page.h"

namespace engine {
class TypeRegistry;
}

// One row of the page provider's list: which template a page is made from.
struct PagePrefabMapping {
  std::shared_ptr<engine::Template> pagePrefab;
  Page page = Page::StartLoading;

  static void RegisterType(engine::TypeRegistry& registry);
};
