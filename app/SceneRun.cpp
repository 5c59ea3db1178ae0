#include "SceneRun.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "HeadlessRunner.h"
#include "HostOptions.h"
#include "engine/media/MediaObjects.h"
#include "engine/media/Window.h"

namespace {

// Whether this process can reach a display at all.
bool DisplayAvailable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

}  // namespace

SceneRun::SceneRun(const LaunchOptions& options)
    : _options(options),
      _useWindow(options.window || (!options.headless && !options.screenshot && DisplayAvailable())) {
  std::vector<double> times = options.screenshotTimes;
  if (options.script) {
    Script script = LoadScript(*options.script);
    _script.emplace(std::move(script.actions));
    times.insert(times.end(), script.shotTimes.begin(), script.shotTimes.end());
  }
  _frames = options.frames;
  if (options.seconds) _frames = static_cast<long long>(std::ceil(*options.seconds * HeadlessRunner::kFramesPerSecond));
  if (options.screenshot) {
    if (times.empty())
      times.push_back(_frames ? static_cast<double>(*_frames) / HeadlessRunner::kFramesPerSecond : 1.0);
    _shots = ScreenshotPlan(*options.screenshot, times);
  }
  // An open-ended run with pictures or a script ends once the last of them is done, in the window too.
  if (!_frames && (!_shots.Empty() || _script)) {
    const double end = std::max(_shots.LastTime(), _script ? _script->EndTime() + 0.5 : 0.0);
    _frames = static_cast<long long>(std::ceil(end * HeadlessRunner::kFramesPerSecond)) + 1;
  }
}

ProgramHost::Options SceneRun::HostOptions() {
  ProgramHost::Options host = HostOptionsFor(_options);
  // A scene run saves what the user sets; an install beside it saves nothing and may run alongside.
  host.exclusiveDataFolder = true;
  host.adNetworks = host.contentRoot / "settings" / "ad_networks.json";
  host.contentOpener = host.contentRoot / "settings" / "content_opener.json";
  // In the window the SDKs keep real time and the user answers the consent form. Headless they keep the
  // engine's virtual time and the form answers by itself; so it does in a scripted window run, which plays
  // as it would headless: its taps were placed for that.
  host.sdkTime = _useWindow ? ProgramHost::SdkTime::Real : ProgramHost::SdkTime::Engine;
  host.userAnswersConsent = _useWindow && !_script;
  host.ui = true;
  // Labels are laid out as drawn, so a run plays the same with pictures or without; sprites are decoded
  // only for a display (drawing needs their pixels, layout none).
  host.bundledFonts = true;
  host.width = _options.width;
  host.height = _options.height;
  host.safeInsets = _options.safeInsets;
  if (_useWindow) {
    host.openAudioDevice = engine::OpenAudioDevice;
    host.display = ProgramHost::Display::Window;
    host.openWindow = [this](const ApplicationSettings& application, const engine::ContentLibrary& content,
                             engine::Screen& screen) {
      const auto& insets = _options.safeInsets;
      const auto icon = content.folder().Resolve("sprites/" + application.Text("icon") + ".png");
      auto window = std::make_unique<engine::Window>(
          application.Text("name"), icon, _options.width, _options.height,
          engine::Window::SafeInsets{insets[0], insets[1], insets[2], insets[3]}, screen);
      _window = window.get();
      return window;
    };
  } else if (_options.screenshot) {
    host.display = ProgramHost::Display::Offscreen;
  }
  // Scripts queue their actions in the input phase, before input is sampled, so an action acts in its frame.
  if (_script)
    host.inputScript = [this](engine::Engine& engine) {
      _script->Advance(engine.clock().unscaledTime().count(), engine);
    };
  if (!_shots.Empty()) host.picturesDue = [this](double now) { return _shots.TakeDue(now); };
  host.scene = _options.scene;
  return host;
}

void SceneRun::Play(ProgramHost& host, const std::atomic<bool>& stop) {
  if (_window != nullptr) {
    std::optional<double> seconds;
    if (_frames) seconds = static_cast<double>(*_frames) / HeadlessRunner::kFramesPerSecond;
    _window->Run(host.engine(), stop, seconds);
  } else {
    HeadlessRunner(host.engine(), stop).Run(_frames, _options.realTime);
  }
}
