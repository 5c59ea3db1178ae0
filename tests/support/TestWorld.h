#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/diagnostics/Log.h"
#include "engine/runtime/ContentLibrary.h"
#include "engine/runtime/Engine.h"
#include "host/ProgramHost.h"
#include "platform/analytics/Analytics.h"

// A scratch folder that is removed with everything in it when the object dies.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return _path; }

 private:
  std::filesystem::path _path;
};

// A headless program host on a manual clock for tests, with a data folder of its own: load the real content
// or a fixture, step frames with any frame time, find objects by path, inspect components and read the
// captured log. It asks the host for nothing beyond the engine and analytics unless told.
class TestWorld {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  // What a world asks of its host beyond the test defaults (the UI, the ad SDKs, fonts, ...).
  using HostSetup = std::function<void(ProgramHost::Options&)>;

  // `contentRoot` defaults to the application's own content folder.
  explicit TestWorld(std::filesystem::path contentRoot = ADDON_SOURCE_CONTENT_DIR, std::uint64_t seed = 1,
                     const HostSetup& setup = {});
  ~TestWorld();

  ProgramHost& host() { return *_host; }
  engine::Engine& engine() { return _host->engine(); }
  engine::Input& input() { return engine().input(); }
  engine::Screen& screen() { return engine().screen(); }
  engine::ContentLibrary& content() { return _host->content(); }
  engine::LogCapture& log() { return _log; }
  platform::Analytics& analytics() { return _host->analytics(); }
  const std::filesystem::path& dataDir() const { return _dataDir.path(); }

  void LoadScene(const std::string& file = "scene.json");

  void Step(double seconds = kFrameSeconds);
  void StepFrames(int count, double seconds = kFrameSeconds);
  // Steps whole frames until at least `seconds` of unscaled time have passed.
  void StepFor(double seconds, double frameSeconds = kFrameSeconds);
  void SetTimeScale(float scale) { engine().clock().SetTimeScale(scale); }
  // Steps frames of `frameSeconds` until `done` holds, pausing a moment of real time between frames for work
  // on other threads; false once `limit` of real time has passed.
  bool StepUntil(const std::function<bool()>& done, double frameSeconds = kFrameSeconds,
                 std::chrono::milliseconds limit = std::chrono::seconds(10));

  // The object at a scene path; a missing one fails the calling test with the path.
  engine::GameObject& Find(const std::string& path);
  bool Exists(const std::string& path) { return engine().scene().Find(path) != nullptr; }
  template <class T>
  std::shared_ptr<T> Get(const std::string& path) {
    auto component = Find(path).GetComponent<T>();
    if (!component) throw std::runtime_error("The object '" + path + "' has no " + engine::TypeName<T>());
    return component;
  }

 private:
  engine::LogCapture _log;
  TempDir _dataDir;
  std::unique_ptr<ProgramHost> _host;
};
