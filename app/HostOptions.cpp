/*
 * Maps the parsed launch options onto the host's options; SceneRun starts from this result and
 * adds what a scene needs.
 */
#include "HostOptions.h"

#include <cstdlib>
#include <random>

#include "engine/files/ProgramFolders.h"

namespace {

// The locale that messages are shown in, by the POSIX order: LC_ALL, then LC_MESSAGES, then LANG.
std::string MessagesLocale() {
  // A variable set to an empty string counts as unset, so the next one is tried; with none set the
  // result is empty.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') return value;
  return {};
}

}  // namespace

ProgramHost::Options HostOptionsFor(const LaunchOptions& options) {
  ProgramHost::Options host;
  host.contentRoot =
      options.contentDir ? std::filesystem::path(*options.contentDir) : engine::ProgramFolders::OfThisProgram().content;
  if (options.dataDir) host.paths.dataDir = *options.dataDir;
  host.paths.assets = options.assets;
  host.catalogUrl = options.catalog;
  if (options.catalogKey) host.catalogKeyFile = *options.catalogKey;
  // Drawn anew on each call unless --seed is given, so only a given seed can be repeated.
  host.seed = options.seed.value_or(std::random_device{}());
  host.keepsRecords = true;
  host.systemLocale = MessagesLocale();
  return host;
}
