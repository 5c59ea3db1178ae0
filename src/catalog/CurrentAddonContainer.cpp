/*
 * Swaps the add-on the pages read, leaving the IsDownloaded flag unchanged.
 */
#include "catalog/CurrentAddonContainer.h"

#include "engine/core/Object.h"

void CurrentAddonContainer::SetCurrentAddon(const std::shared_ptr<AddonData>& addon) {
  if (engine::Exists(addon)) _currentAddon = addon;
}
