/*
 * Turns the list of page rows into a hash map and answers lookups from it.
 * CreateDictionaryFromList has to run before GetPagePrefab, which otherwise throws for each page.
 */
#include "shell/PageProvider.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/content/TypeRegistry.h"

void PageProvider::CreateDictionaryFromList() {
  // Starting empty lets the method run again without earlier rows counting as duplicates.
  _pagePrefabDictionary = {};
  _pagePrefabDictionary.reserve(_pagePrefabMap.size());
  for (const auto& row : _pagePrefabMap) {
    // Tested explicitly because emplace would keep the first row and drop the second without a
    // sign.
    if (_pagePrefabDictionary.contains(row.page))
      throw std::invalid_argument(fmt::format("Ключ {0} уже существует в словаре", ToString(row.page)));
    _pagePrefabDictionary.emplace(row.page, row.pagePrefab);
  }
}

std::shared_ptr<engine::Template> PageProvider::GetPagePrefab(Page page) const {
  const auto found = _pagePrefabDictionary.find(page);
  if (found == _pagePrefabDictionary.end())
    throw std::out_of_range(fmt::format("The given key '{}' was not present in the dictionary.", ToString(page)));
  return found->second;
}

void PageProvider::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<PageProvider>("PageProvider").Field("_pagePrefabMap", &PageProvider::_pagePrefabMap);
}
