#pragma once

// How application code reaches the services built here: a component takes them by injection (its
// InjectDependencies; every service is bound in the container as it is added) or from the engine of its own
// scene, and a plain class takes its scheduler, clock, paths, random numbers, off-thread work and services as
// constructor arguments from its owner. Engine::Current() stays behind the static and free entry points the
// application calls by name (Time::DeltaTime, Translate(key), the FileLoader(fileKey) constructor, the
// platform SDKs' static reaches), which hand the real work what it needs explicitly.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/PhaseHooks.h"
#include "engine/runtime/ApplicationPaths.h"
#include "engine/runtime/ContentLibrary.h"
#include "engine/runtime/DataFolderLock.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Screen.h"
#include "host/ApplicationSettings.h"

namespace engine {
class AudioSystem;
class FontLibrary;
class RenderSystem;
class RenderTarget;
class UiSystem;
class Window;
class UrlOpener;
}  // namespace engine

namespace Scripts::FileLoaders {
class InstalledAddons;
}
class PublishedCatalog;

namespace platform {
class Analytics;
struct AdSdks;
namespace localization {
class Localization;
}
namespace java {
class JavaBridge;
}
namespace share {
class ShareSheet;
}
}  // namespace platform

// The program put together: the content, the engine, the platform services (analytics, the language tables,
// the Java bridge, the address opener, the installed add-ons, the ad SDKs and their overlay), the store page, the
// systems (UI, drawing, physics, the share sheet, whose clipboard is the window's when there is one, then sound) and
// the run's own hooks (an input script, pictures), each built in the order below where the options ask for it, and
// taken down in reverse: the hooks first, then the engine, which ends the scene before its services go. The program,
// its install command and every test world are built on it.
class ProgramHost {
 public:
  enum class Display {
    None,
    Offscreen,  // a picture in memory, drawn when a picture is taken
    Window,     // opened by `openWindow`
  };
  // The time the SDK stand-ins keep: the engine's, so a headless run plays the same however fast it runs,
  // or real time, as in the window.
  enum class SdkTime { Engine, Real };

  using WindowOpener = std::function<std::unique_ptr<engine::Window>(const ApplicationSettings&,
                                                                     const engine::ContentLibrary&, engine::Screen&)>;

  struct Options {
    std::filesystem::path contentRoot;
    // The data folder, the packaged assets and the identifier, where not the platform's or the content's.
    engine::PathOverrides paths;
    std::uint64_t seed = 1;
    // The log and analytics are appended to log.txt and analytics.jsonl in the data folder; otherwise the log
    // stays on the console and analytics reach only captures.
    bool keepsRecords = false;
    // The run is the data folder's only one while the host lives (a scene run, which saves what the user
    // sets): a folder another process holds throws engine::DataFolderInUseError before anything in it is
    // touched, and the temporary files of saves that earlier runs left half-way are swept at start.
    bool exclusiveDataFolder = false;

    // The system locale as `LANG` gives it ("ru_RU.UTF-8"): the language the interface starts in when none
    // was chosen in an earlier run. Empty, English.
    std::string systemLocale;

    // The SDK stand-ins from this settings file (a section per SDK), with their overlay above the scene;
    // none, no ad SDKs.
    std::optional<std::filesystem::path> adNetworks;
    SdkTime sdkTime = SdkTime::Engine;
    // The consent form waits for the user instead of answering by itself.
    bool userAnswersConsent = false;

    // The Java bridge with the engine's player class and the content opener's desktop plug-in, which opens
    // files as this settings file says; none, no Java side: calls into it are not supported.
    std::optional<std::filesystem::path> contentOpener;
    // What opens addresses with the system (a test's recorder); none, the content opener's program when it is
    // given, and otherwise nothing opens them.
    std::shared_ptr<engine::UrlOpener> urlOpener;

    // The published catalog's address and the file of its publisher's key (64 hex digits), where not the
    // application settings' catalogUrl and catalogPublicKey. With an address, the catalog is refreshed off
    // the main thread from the start on and shown in place of the bundled one.
    std::optional<std::string> catalogUrl;
    std::optional<std::filesystem::path> catalogKeyFile;

    // Opens the sound output; none, the run is silent, as headless.
    engine::AudioDeviceOpener openAudioDevice;

    // Layout and pointer events.
    bool ui = false;
    // Labels measured with the bundled fonts, as they are drawn. On when drawable.
    bool bundledFonts = false;
    // What drawing needs: the bundled fonts and the scene's sprites prepared (their sizes read; their pixels are
    // decoded when first drawn). On with any display.
    bool drawable = false;
    // The fonts' folder where not the content's fonts/.
    std::optional<std::filesystem::path> fontsFolder;
    Display display = Display::None;
    WindowOpener openWindow;
    // The screen in pixels, until a window measures its own; insets left, top, right, bottom.
    int width = engine::Screen::kDefaultWidth;
    int height = engine::Screen::kDefaultHeight;
    std::array<int, 4> safeInsets{};

    // Runs in every input phase before input is sampled, to queue what a script plays.
    std::function<void(engine::Engine&)> inputScript;
    // The pictures due at a moment of unscaled time, taken in the render phase; needs a display.
    std::function<std::vector<std::filesystem::path>(double unscaledSeconds)> picturesDue;
    // The scene file loaded at once; none leaves the engine without a scene until LoadScene.
    std::optional<std::string> scene;
  };

  explicit ProgramHost(Options options);
  ProgramHost(const ProgramHost&) = delete;
  ProgramHost& operator=(const ProgramHost&) = delete;

  // A scene file of the content: the SDKs' overlay goes above it, and the sprites it names are prepared for
  // drawing when the host is drawable.
  void LoadScene(const std::string& file);

  engine::Engine& engine() { return _engine; }
  engine::ContentLibrary& content() { return _content; }
  const engine::ApplicationPaths& paths() const { return _paths; }
  platform::Analytics& analytics() { return *_analytics; }
  Scripts::FileLoaders::InstalledAddons& installed() { return *_installed; }
  // Those the options or the content left out are null.
  platform::localization::Localization* localization() { return _localization; }
  platform::java::JavaBridge* javaBridge() { return _javaBridge; }
  platform::AdSdks* adSdks() { return _adSdks; }
  // Null without a catalog address.
  PublishedCatalog* publishedCatalog() { return _publishedCatalog; }
  platform::share::ShareSheet& shareSheet() { return *_shareSheet; }
  engine::FontLibrary* fonts() { return _fonts; }
  // The content's settings/application.json, read when first asked for.
  const ApplicationSettings& applicationSettings();
  engine::UiSystem* ui() { return _ui; }
  engine::AudioSystem& audio() { return *_audio; }

 private:
  void AddPlatformServices();
  void AddPublishedCatalog();
  void AddSystems();
  void AddRunHooks();

  Options _options;
  engine::TypeRegistry _registry;
  engine::ContentLibrary _content;
  std::optional<ApplicationSettings> _applicationSettings;
  engine::ApplicationPaths _paths;
  std::optional<engine::DataFolderLock> _dataFolderLock;
  engine::Engine _engine;
  // The engine's services, in the order they are added.
  platform::Analytics* _analytics = nullptr;
  Scripts::FileLoaders::InstalledAddons* _installed = nullptr;
  PublishedCatalog* _publishedCatalog = nullptr;
  platform::localization::Localization* _localization = nullptr;
  platform::java::JavaBridge* _javaBridge = nullptr;
  platform::AdSdks* _adSdks = nullptr;
  platform::share::ShareSheet* _shareSheet = nullptr;
  engine::FontLibrary* _fonts = nullptr;
  engine::UiSystem* _ui = nullptr;
  engine::RenderTarget* _target = nullptr;
  engine::RenderSystem* _render = nullptr;
  engine::AudioSystem* _audio = nullptr;
  engine::PhaseHook _inputScript;
  engine::PhaseHook _pictures;
};
