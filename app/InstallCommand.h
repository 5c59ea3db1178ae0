#pragma once

#include <atomic>
#include <iosfwd>
#include <string>

class ProgramHost;

// `addon-catalog --install FILE_KEY`: installs one packaged file with a FileLoader on the host's headless
// engine, with no scene, its frames paced in real time, showing a progress bar when stderr is a terminal. A key
// that the shipped catalog lists is stored only when it is the file of the digest its entry names, and every
// store is recorded among the installed add-ons.
// Prints to `out` how it ended in words ("Installed", "Already installed" when the file was stored as it
// should be, "Not installed (the disk is full)", ...) with the key, then the stored file's path on Success, or
// else the reason and where the assets were looked for; and a line of figures (frames, the longest frame's main-thread
// work, peak memory growth) to `err`. Raising `stop` cancels the copy. Returns 0 only on Success.
int RunInstallCommand(ProgramHost& host, const std::string& fileKey, const std::atomic<bool>& stop, std::ostream& out,
                      std::ostream& err);
