#pragma once

#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "engine/app/ApplicationPaths.h"

// `addon-catalog --install FILE_KEY`: installs one packaged file with a FileLoader on a headless engine whose
// frames are paced in real time, showing a progress bar when stderr is a terminal. Prints the LoadResult to
// `out`, then the stored file's path on Success, or else the reason and where the assets were looked for;
// and a line of figures (frames, the longest frame's main-thread work, peak memory growth) to `err`.
// Raising `stop` cancels the copy. Returns 0 only on Success.
int RunInstallCommand(const engine::ApplicationPaths& paths, const std::string& fileKey, std::uint64_t seed,
                      const std::atomic<bool>& stop, std::ostream& out, std::ostream& err);
