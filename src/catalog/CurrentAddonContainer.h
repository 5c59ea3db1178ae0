#pragma once

#include <memory>

#include "catalog/AddonData.h"

// The add-on being viewed or installed, and whether the latest installer run completed. Pages pass
// nothing to one another, so the catalog and install pages all read the choice from here. Main thread
// only; lives for the process and is never stored.
class CurrentAddonContainer {
 public:
  CurrentAddonContainer() = delete;

  // The stored add-on, or null.
  static const std::shared_ptr<AddonData>& CurrentAddon() { return _currentAddon; }
  // Ignores an empty or destroyed add-on, keeping the previous one.
  static void SetCurrentAddon(const std::shared_ptr<AddonData>& addon);

  static bool IsDownloaded() { return _isDownloaded; }
  static void SetIsDownloaded(bool isDownloaded) { _isDownloaded = isDownloaded; }

 private:
  static inline std::shared_ptr<AddonData> _currentAddon;
  static inline bool _isDownloaded = false;
};
