#pragma once

#include <optional>
#include <string>

#include "loading/InstalledAddons.h"

// Removes an installed add-on (its file durably, then its record entry) and lets go of what the current choice
// says about it: the stored path when it is this file's, and the completed-install flag when the current
// add-on is this one. The current add-on itself stays chosen, so the page it is shown on goes on working. Why
// it could not, with the file and its entry kept, or none.
std::optional<std::string> RemoveInstalledAddon(Scripts::FileLoaders::InstalledAddons& installed,
                                                const std::string& fileKey);
