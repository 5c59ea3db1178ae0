#pragma once

#include <map>
#include <memory>
#include <string>

#include "catalog/AddonData.h"
#include "catalog/AddonInstall.h"
#include "loading/InstalledAddons.h"

// The add-ons' installations by file key, one running per key at a time, held for the engine's life so that
// they outlive the pages that show them. Main thread.
class AddonInstalls {
 public:
  // `installed` outlives this.
  explicit AddonInstalls(::Scripts::FileLoaders::InstalledAddons& installed) : _installed(installed) {}
  // Lets go of the pages still following an install that the engine's end stopped.
  ~AddonInstalls();
  AddonInstalls(const AddonInstalls&) = delete;
  AddonInstalls& operator=(const AddonInstalls&) = delete;

  // The add-on's running install, or else a new one, started now. A cancelled one that is still ending is
  // waited for by the new one.
  std::shared_ptr<AddonInstall> StartOrFollow(const AddonData& addon);
  // The key's latest install, running or ended, or null when it had none.
  std::shared_ptr<AddonInstall> Latest(const std::string& fileKey) const;

 private:
  ::Scripts::FileLoaders::InstalledAddons& _installed;
  std::map<std::string, std::shared_ptr<AddonInstall>> _latest;
};
