#include <atomic>
#include <csignal>
#include <cmath>
#include <exception>
#include <filesystem>
#include <iostream>
#include <random>

#include "ApplicationTypes.h"
#include "CommandLine.h"
#include "HeadlessRunner.h"
#include "engine/app/Engine.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/diagnostics/Log.h"

namespace {

std::atomic<bool> g_stopRequested{false};

void RequestStop(int) { g_stopRequested.store(true); }

// The application's identifier comes from the content's settings, so a build for another store entry
// changes data, not code.
std::string ReadIdentifier(const engine::ContentLibrary& library) {
  const auto settings = library.ReadJson("settings/application.json");
  if (!settings.is_object() || !settings.contains("identifier") || !settings["identifier"].is_string())
    throw engine::ContentError("settings/application.json", "/identifier", "expected the application identifier as a string");
  return settings["identifier"].get<std::string>();
}

int Run(const LaunchOptions& options) {
  engine::TypeRegistry registry;
  RegisterApplicationTypes(registry);
  const std::filesystem::path contentRoot = options.contentDir.value_or(ADDON_DEFAULT_CONTENT_DIR);
  engine::ContentLibrary library(contentRoot, registry);

  engine::PathOverrides overrides;
  if (options.dataDir) overrides.dataDir = *options.dataDir;
  overrides.assets = options.assets;
  const auto paths = engine::ApplicationPaths::Resolve(contentRoot, ReadIdentifier(library), overrides);
  engine::Log::OpenFile(paths.persistentDataPath / "log.txt");

  engine::Engine engine(paths, options.seed.value_or(std::random_device{}()));
  engine.LoadScene(library.LoadScene("scene.json"));

  if (!options.headless) engine::Log::Info("This build has no window yet; running headless");
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
  std::optional<long long> frames = options.frames;
  if (options.seconds) frames = static_cast<long long>(std::ceil(*options.seconds * HeadlessRunner::kFramesPerSecond));
  HeadlessRunner(engine, g_stopRequested).Run(frames);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  LaunchOptions options;
  try {
    options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const CommandLineError& error) {
    std::cerr << "addon-catalog: " << error.what() << "\n";
    return 2;
  }
  if (options.help) {
    std::cout << UsageText();
    return 0;
  }
  try {
    return Run(options);
  } catch (const std::exception& error) {
    std::cerr << "addon-catalog: " << error.what() << "\n";
    return 1;
  }
}
