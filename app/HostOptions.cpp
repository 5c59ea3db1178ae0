#include "HostOptions.h"

#include <random>

ProgramHost::Options HostOptionsFor(const LaunchOptions& options) {
  ProgramHost::Options host;
  host.contentRoot = options.contentDir.value_or(ADDON_DEFAULT_CONTENT_DIR);
  if (options.dataDir) host.paths.dataDir = *options.dataDir;
  host.paths.assets = options.assets;
  host.seed = options.seed.value_or(std::random_device{}());
  host.keepsRecords = true;
  return host;
}
