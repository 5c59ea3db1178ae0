#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>

#include "ApplicationTypes.h"
#include "CommandLine.h"
#include "HeadlessRunner.h"
#include "InstallCommand.h"
#include "Screenshot.h"
#include "Script.h"
#include "Window.h"
#include "engine/app/Engine.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/diagnostics/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "platform/AdSdks.h"
#include "platform/analytics/Analytics.h"
#include "platform/overlay/AdSdkOverlay.h"

namespace {

std::atomic<bool> g_stopRequested{false};

void RequestStop(int) { g_stopRequested.store(true); }

// The application's identifier, name and icon come from the content's settings, so a build for another
// store entry changes data, not code.
std::string ReadApplicationSetting(const engine::ContentLibrary& library, const std::string& key) {
  const auto settings = library.ReadJson("settings/application.json");
  if (!settings.is_object() || !settings.contains(key) || !settings[key].is_string())
    throw engine::ContentError("settings/application.json", "/" + key,
                               "expected the application's " + key + " as a string");
  return settings[key].get<std::string>();
}

int RunScene(const LaunchOptions& options, engine::ContentLibrary& library, const engine::ApplicationPaths& paths,
             std::uint64_t seed);

// Content, paths, log and analytics, then the install command or the scene.
int Run(const LaunchOptions& options) {
  engine::TypeRegistry registry;
  RegisterApplicationTypes(registry);
  const std::filesystem::path contentRoot = options.contentDir.value_or(ADDON_DEFAULT_CONTENT_DIR);
  engine::ContentLibrary library(contentRoot, registry);

  engine::PathOverrides overrides;
  if (options.dataDir) overrides.dataDir = *options.dataDir;
  overrides.assets = options.assets;
  const auto paths =
      engine::ApplicationPaths::Resolve(contentRoot, ReadApplicationSetting(library, "identifier"), overrides);
  engine::Log::OpenFile(paths.persistentDataPath / "log.txt");
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
  const std::uint64_t seed = options.seed.value_or(std::random_device{}());
  if (options.install) return RunInstallCommand(paths, *options.install, seed, g_stopRequested, std::cout, std::cerr);
  return RunScene(options, library, paths, seed);
}

// The scene in a window, or headless with optional pictures and an input script.
int RunScene(const LaunchOptions& options, engine::ContentLibrary& library, const engine::ApplicationPaths& paths,
             std::uint64_t seed) {
  const std::filesystem::path& contentRoot = library.root();
  engine::Engine engine(paths, seed);
  engine.AddService(std::make_unique<platform::Analytics>(paths.persistentDataPath / "analytics.jsonl"));
  const bool useWindow = options.window || (!options.headless && !options.screenshot && AppWindow::DisplayAvailable());
  // In the window the SDKs keep real time and the user answers the consent form. Headless they keep the
  // engine's virtual time, so a run plays the same whether paced or not, and the form answers by itself;
  // so it does in a scripted window run, which plays as it would headless: its taps were placed for that.
  const auto sdkClock = useWindow ? platform::SdkClock::Steady() : platform::SdkClock::FollowEngine(engine);
  const bool userAnswersConsent = useWindow && !options.script;
  engine.AddService(std::make_unique<platform::AdSdks>(platform::AdSdks::Load(
      engine, contentRoot / "settings" / "ad_networks.json", paths.persistentDataPath, sdkClock, userAnswersConsent)));
  // Input scripts queue their actions before the UI samples input, so an action acts in its own frame.
  std::optional<ScriptPlayer> script;
  if (options.script) script.emplace(LoadScript(*options.script));
  const engine::PhaseHook scriptHook = engine.AddPhaseHook(engine::FramePhase::SampleInput, [&] {
    if (script) script->Advance(engine.clock().unscaledTime().count(), engine);
  });
  auto& fonts = engine.AddService(std::make_unique<engine::FontLibrary>(contentRoot / "fonts"));
  auto& ui = engine.AddService(std::make_unique<engine::UiSystem>(engine, &fonts));
  const engine::PhysicsSystem physics(engine);

  const auto& insets = options.safeInsets;
  std::unique_ptr<AppWindow> window;
  std::unique_ptr<engine::OffscreenTarget> offscreen;
  if (useWindow) {
    const auto icon = contentRoot / "sprites" / (ReadApplicationSetting(library, "icon") + ".png");
    window =
        std::make_unique<AppWindow>(ReadApplicationSetting(library, "name"), icon, options.width, options.height,
                                    AppWindow::SafeInsets{insets[0], insets[1], insets[2], insets[3]}, engine.screen());
  } else {
    engine.screen().SetSize(options.width, options.height);
    engine.screen().SetSafeAreaInsets(insets[0], insets[1], insets[2], insets[3]);
    if (options.screenshot) offscreen = std::make_unique<engine::OffscreenTarget>(options.width, options.height);
  }
  std::unique_ptr<engine::UiRenderer> renderer;
  if (window || offscreen) {
    renderer = std::make_unique<engine::UiRenderer>(window ? window->renderer() : offscreen->renderer(), fonts);
    renderer->SetBackground({0.06f, 0.07f, 0.1f, 1});
  }

  std::optional<long long> frames = options.frames;
  if (options.seconds) frames = static_cast<long long>(std::ceil(*options.seconds * HeadlessRunner::kFramesPerSecond));
  ScreenshotPlan shots;
  if (options.screenshot) {
    std::vector<double> times = options.screenshotTimes;
    if (times.empty()) times.push_back(frames ? static_cast<double>(*frames) / HeadlessRunner::kFramesPerSecond : 1.0);
    shots = ScreenshotPlan(*options.screenshot, times);
  }
  // An open-ended run with pictures or a script ends once the last of them is done, in the window too.
  if (!frames && (!shots.Empty() || script)) {
    const double end = std::max(shots.LastTime(), script ? script->EndTime() + 0.5 : 0.0);
    frames = static_cast<long long>(std::ceil(end * HeadlessRunner::kFramesPerSecond)) + 1;
  }

  // The window draws every frame; offscreen drawing happens only when a picture is due.
  if (window) ui.SetDrawCallback([&](engine::Scene& scene) { renderer->Draw(scene); });
  const engine::PhaseHook screenshotHook = engine.AddPhaseHook(engine::FramePhase::Render, [&] {
    const auto due = shots.TakeDue(engine.clock().unscaledTime().count());
    if (due.empty()) return;
    if (offscreen) renderer->Draw(engine.scene());
    for (const auto& file : due) {
      if (offscreen) offscreen->SavePng(file);
      else if (window) engine::SaveRendererPng(window->renderer(), file);
      engine::Log::Info("Wrote the screenshot " + file.string());
    }
  });

  engine.LoadScene(library.LoadScene("scene.json"));
  platform::AdSdkOverlay::Spawn(engine.scene());
  library.sprites().LoadPending();

  if (window) {
    std::optional<double> seconds;
    if (frames) seconds = static_cast<double>(*frames) / HeadlessRunner::kFramesPerSecond;
    window->Run(engine, g_stopRequested, seconds);
  } else {
    HeadlessRunner(engine, g_stopRequested).Run(frames, options.realTime);
  }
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
