#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/AddonData.h"

// The catalog as a search field compares it: each entry's translated name and the file name of its file key
// ("lava_leap.zip") folded once (case, accents, compatibility forms: engine/text/SearchFolding.h), so a
// keystroke only folds its query and scans. A query matches an entry when, folded and with the spaces at its
// ends taken off, it is part of either; an empty query matches every entry.
class AddonSearch {
 public:
  using Translate = std::function<std::string(std::string_view key)>;

  AddonSearch() = default;
  AddonSearch(std::vector<std::shared_ptr<AddonData>> addons, const Translate& translate);

  // The entries matching `query`, in catalog order.
  std::vector<std::shared_ptr<AddonData>> Matching(std::string_view query) const;

 private:
  struct Entry {
    std::shared_ptr<AddonData> addon;
    std::string name;
    std::string key;
  };
  std::vector<Entry> _entries;
};
