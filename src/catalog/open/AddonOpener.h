#pragma once

#include <string>

#include "catalog/open/AddonOpenResult.h"
#include "engine/async/Task.h"

namespace Scripts::AddonData::AddonOpen {

// Opens a stored add-on file with the application that handles it, and says how that went. Failures the
// user can act on (the file gone, no application for it) and an unsupported platform are results only; any
// other failure is also logged at exception level and reported to analytics. Main thread, where the task
// ends too, once the plug-in has answered; keeps no state.
class AddonOpener {
 public:
  AddonOpener() = delete;

  static engine::Task<AddonOpenResult> OpenAddon(std::string pathToAddon);
};

}  // namespace Scripts::AddonData::AddonOpen
