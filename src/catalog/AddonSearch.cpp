#include "catalog/AddonSearch.h"

#include "engine/text/SearchFolding.h"

namespace {

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

AddonSearch::AddonSearch(std::vector<std::shared_ptr<AddonData>> addons, const Translate& translate) {
  _entries.reserve(addons.size());
  for (auto& addon : addons) {
    Entry entry{std::move(addon), {}, {}};
    entry.name = engine::FoldForSearch(translate(entry.addon->NameKey()));
    // The folder part would match every entry ("addons/...").
    const std::string& fileKey = entry.addon->FileKey();
    entry.key = engine::FoldForSearch(std::string_view(fileKey).substr(fileKey.find_last_of('/') + 1));
    _entries.push_back(std::move(entry));
  }
}

std::vector<std::shared_ptr<AddonData>> AddonSearch::Matching(std::string_view query) const {
  // Folding may turn what was typed into spaces (a no-break space), so the ends are trimmed after it.
  const std::string folded = engine::FoldForSearch(query);
  const std::string_view wanted = Trimmed(folded);
  std::vector<std::shared_ptr<AddonData>> matching;
  for (const Entry& entry : _entries)
    if (entry.name.find(wanted) != std::string::npos || entry.key.find(wanted) != std::string::npos)
      matching.push_back(entry.addon);
  return matching;
}
