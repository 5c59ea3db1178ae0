#include "host/ProgramHost.h"

#include <stdexcept>
#include <utility>

#include "ApplicationTypes.h"
#include "catalog/AddonInstalls.h"
#include "catalog/remote/PublishedCatalog.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentError.h"
#include "engine/diagnostics/Log.h"
#include "engine/files/AbandonedTempFiles.h"
#include "engine/files/DurableReplace.h"
#include "engine/media/MediaLoader.h"
#include "engine/media/MediaObjects.h"
#include "engine/media/Window.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/runtime/DataFolderNames.h"
#include "engine/runtime/UrlOpener.h"
#include "engine/ui/UiSystem.h"
#include "loading/InstalledAddons.h"
#include "platform/AdSdks.h"
#include "platform/SdkClock.h"
#include "platform/analytics/Analytics.h"
#include "platform/desktop/localization/Localization.h"
#include "platform/desktop/share/ShareSheet.h"
#include "platform/desktop/url/SystemUrlOpener.h"
#include "platform/java/ContentOpener.h"
#include "platform/java/JavaBridge.h"
#include "platform/java/PlayerActivity.h"
#include "platform/overlay/AdSdkOverlay.h"
#include "settings/StorePage.h"

namespace {

constexpr engine::Color kBackground{0.06f, 0.07f, 0.1f, 1};

// The registry is filled before the content library is built on it.
engine::TypeRegistry ApplicationRegistry() {
  engine::TypeRegistry registry;
  RegisterApplicationTypes(registry);
  return registry;
}

// Saves killed half-way leave their temporary files beside the data folder's own files.
void RemoveAbandonedSaves(const std::filesystem::path& folder) {
  for (const auto& own :
       {folder, folder / engine::data_folder::kConsentFolder, folder / engine::data_folder::kLocalizationFolder,
        folder / engine::data_folder::kPublishedCatalogFolder})
    engine::RemoveAbandonedTempFiles(own, engine::IsDurableReplaceTempName, "an interrupted save");
}

// The data folder as this run starts on it: held first when the run is to be its only one, so a refused run
// touches nothing; then, with records kept, the log file opened before the engine starts, so what its start
// logs (a broken preferences file) is kept too.
std::optional<engine::DataFolderLock> OpenDataFolder(const engine::ApplicationPaths& paths,
                                                     const ProgramHost::Options& options) {
  std::optional<engine::DataFolderLock> lock;
  if (options.exclusiveDataFolder) lock.emplace(paths.persistentDataPath);
  if (options.keepsRecords) engine::Log::OpenFile(paths.persistentDataPath / engine::data_folder::kLog);
  if (!lock) return lock;
  if (lock->problem()) engine::Log::Error("{}; running without holding the data folder", *lock->problem());
  RemoveAbandonedSaves(paths.persistentDataPath);
  return lock;
}

// The options as the parts below take them: a display draws, pictures need one, a window needs its opener.
ProgramHost::Options Checked(ProgramHost::Options options) {
  // The order matters: a display turns on drawable, which turns on the bundled fonts. Offscreen
  // alone therefore ends with both set, and AddSystems relies on it.
  if (options.display != ProgramHost::Display::None) options.drawable = true;
  if (options.drawable) options.bundledFonts = true;
  if (options.display == ProgramHost::Display::Window && !options.openWindow)
    throw std::logic_error("A window run needs a window opener");
  // The picture hook dereferences the render system, which exists only with a display.
  if (options.picturesDue && options.display == ProgramHost::Display::None)
    throw std::logic_error("Pictures need a display to draw on");
  return options;
}

}  // namespace

ProgramHost::ProgramHost(Options options)
    : _options(Checked(std::move(options))),
      _registry(ApplicationRegistry()),
      _content(_options.contentRoot, _registry),
      _paths(engine::ApplicationPaths::Resolve(
          _options.paths.identifier ? *_options.paths.identifier : applicationSettings().Text("identifier"),
          _options.paths)),
      _dataFolderLock(OpenDataFolder(_paths, _options)),
      _engine(_paths, _options.seed) {
  AddPlatformServices();
  AddSystems();
  AddRunHooks();
  if (_options.scene) LoadScene(*_options.scene);
}

void ProgramHost::AddPlatformServices() {
  _analytics = &_engine.AddService(
      _options.keepsRecords
          ? std::make_unique<platform::Analytics>(_paths.persistentDataPath / engine::data_folder::kAnalytics)
          : std::make_unique<platform::Analytics>());
  // Content made for a test may have no texts to translate.
  if (const auto tables = _options.languageTables.value_or(_options.contentRoot / "localization");
      std::filesystem::is_directory(tables))
    _localization = &_engine.AddSharedService(platform::localization::Localization::Load(
        tables, _paths.persistentDataPath / engine::data_folder::kLocalizationFolder / "language.json",
        _options.systemLocale));
  if (_options.contentOpener) {
    auto openerSettings = platform::java::ContentOpenerSettings::Read(*_options.contentOpener);
    // The desktop's opener opens addresses as it opens files.
    if (!_options.urlOpener)
      _options.urlOpener = std::make_shared<platform::url::SystemUrlOpener>(
          openerSettings.program, openerSettings.arguments, openerSettings.longestWait);
    platform::java::JavaClassRegistry classes;
    platform::java::DefinePlayerActivity(classes);
    platform::java::DefineContentOpener(classes, std::move(openerSettings));
    _javaBridge = &_engine.AddService(std::make_unique<platform::java::JavaBridge>(std::move(classes)));
  }
  if (_options.urlOpener) _engine.AddSharedService<engine::UrlOpener>(_options.urlOpener);
  _installed = &_engine.AddService(std::make_unique<Scripts::FileLoaders::InstalledAddons>(
      _paths.persistentDataPath, applicationSettings().OptionalText("catalogVersion")));
  _engine.AddService(std::make_unique<AddonInstalls>(*_installed));
  AddPublishedCatalog();
  // Content made for a test may lead to no store.
  if (std::filesystem::is_regular_file(_options.contentRoot / "settings" / "store.json"))
    _engine.AddService(std::make_unique<StorePage>(StorePage::Read(_content)));
  if (!_options.adNetworks) return;
  // Headless the SDKs keep the engine's virtual time, so a run plays the same whether paced or not.
  const auto clock =
      _options.sdkTime == SdkTime::Real ? platform::SdkClock::Steady() : platform::SdkClock::FollowEngine(_engine);
  _adSdks = &_engine.AddService(std::make_unique<platform::AdSdks>(platform::AdSdks::Load(
      _engine, *_options.adNetworks, _paths.persistentDataPath, clock, _options.userAnswersConsent)));
}

void ProgramHost::AddPublishedCatalog() {
  const ApplicationSettings& settings = applicationSettings();
  const std::string url = _options.catalogUrl.value_or(settings.OptionalText("catalogUrl"));
  if (url.empty()) return;
  std::optional<CatalogPublicKey> key;
  if (_options.catalogKeyFile)
    key = ReadCatalogPublicKeyFile(*_options.catalogKeyFile);
  else
    key = CatalogPublicKeyFromHex(settings.OptionalText("catalogPublicKey"));
  if (!key)
    throw engine::ContentError("settings/application.json", "/catalogPublicKey",
                               "expected the publisher's key of the catalog " + url + " as 64 hexadecimal digits");
  const std::string icon = settings.OptionalText("icon");
  _publishedCatalog = &_engine.AddService(std::make_unique<PublishedCatalog>(
      CatalogAddress{url, *key}, _paths.persistentDataPath, settings.OptionalText("catalogVersion"), _localization,
      icon.empty() ? nullptr : _content.sprites().ForKey(icon),
      _options.drawable ? &engine::Media().Pictures() : nullptr));
  _publishedCatalog->StartRefresh(_engine.offThreadWork());
}

void ProgramHost::AddSystems() {
  engine::Screen& screen = _engine.screen();
  screen.SetSize(_options.width, _options.height);
  const auto& insets = _options.safeInsets;
  screen.SetSafeAreaInsets(insets[0], insets[1], insets[2], insets[3]);
  if (_options.bundledFonts)
    _fonts = &_engine.AddService(engine::OpenFonts(_options.fontsFolder.value_or(_options.contentRoot / "fonts")));
  if (_options.ui)
    _ui = &_engine.AddService(std::make_unique<engine::UiSystem>(_engine.scene(), _engine.phaseHooks(), _fonts));
  switch (_options.display) {
    case Display::None:
      break;
    case Display::Offscreen:
      _target =
          &_engine.AddSharedService<engine::RenderTarget>(engine::NewOffscreenTarget(_options.width, _options.height));
      break;
    case Display::Window:
      _target = &_engine.AddService(_options.openWindow(applicationSettings(), _content, screen)).target();
      break;
  }
  // After the UI system: its render-phase layout comes before the drawing.
  if (_target != nullptr)
    _render = &_engine.AddService(
        std::make_unique<engine::RenderSystem>(_engine.scene(), _engine.phaseHooks(), *_target, *_fonts, kBackground));
  _engine.AddService(std::make_unique<engine::PhysicsSystem>(_engine.scene(), _engine.phaseHooks()));
  // After the window, whose start of the desktop's video gives its clipboard; text fields paste from it.
  std::unique_ptr<engine::Clipboard> clipboard;
  if (_options.display == Display::Window)
    clipboard = engine::OpenDesktopClipboard();
  else
    clipboard = std::make_unique<engine::InProcessClipboard>();
  engine::Clipboard& sharedClipboard = _engine.AddService(std::move(clipboard));
  _shareSheet = &_engine.AddService(std::make_unique<platform::share::ShareSheet>(_engine, sharedClipboard));
  _audio = &_engine.AddService(
      std::make_unique<engine::AudioSystem>(_engine.scene(), _engine.phaseHooks(), _options.openAudioDevice));
}

void ProgramHost::AddRunHooks() {
  if (_options.inputScript)
    _inputScript = _engine.AddPhaseHook(engine::FramePhase::SampleInput, [this] { _options.inputScript(_engine); });
  // After the render system's hook, so a window's picture shows this frame.
  if (_options.picturesDue)
    _pictures = _engine.AddPhaseHook(engine::FramePhase::Render, [this] {
      const auto due = _options.picturesDue(_engine.clock().unscaledTime().count());
      _render->TakePictures(due);
      for (const auto& file : due) engine::Log::Info("Wrote the screenshot " + file.string());
    });
}

const ApplicationSettings& ProgramHost::applicationSettings() {
  if (!_applicationSettings) _applicationSettings.emplace(_content);
  return *_applicationSettings;
}

void ProgramHost::LoadScene(const std::string& file) {
  // A run that draws prepares its sprites when the scene loads, so it reads every template the scene names now.
  if (!_options.drawable) _content.LoadTemplatesWhenFirstUsed();
  _engine.LoadScene(_content.LoadScene(file));
  if (_adSdks != nullptr) platform::AdSdkOverlay::Spawn(_engine.scene());
  if (_options.drawable) _content.sprites().LoadPending(engine::Media().Pictures());
}
