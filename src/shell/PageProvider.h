#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "shell/Page.h"
#include "shell/PagePrefabMapping.h"

namespace engine {
class TypeRegistry;
}

// Knows the template of every page.
class PageProvider : public engine::Component {
 public:
  void Awake() override { CreateDictionaryFromList(); }

  // Builds the page map from the editor's list; a page listed twice is an error naming the page.
  void CreateDictionaryFromList();
  // The page's template; a page without a row fails with a key-not-found error.
  std::shared_ptr<engine::Template> GetPagePrefab(Page page) const;

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  std::vector<PagePrefabMapping> _pagePrefabMap;
  std::unordered_map<Page, std::shared_ptr<engine::Template>> _pagePrefabDictionary;
};
