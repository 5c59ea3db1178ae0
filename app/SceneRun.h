#pragma once

#include <atomic>
#include <optional>

#include "CommandLine.h"
#include "Screenshot.h"
#include "Script.h"
#include "engine/media/Window.h"
#include "host/ProgramHost.h"

// The scene run the command line asks for: in the window or headless (with pictures drawn offscreen),
// with its input script and pictures, for the frames given or, open-ended with pictures or a script, until
// the last picture and the script's end. It tells the host what to build and then plays its frames.
class SceneRun {
 public:
  // Reads the script (ScriptError for a bad one).
  explicit SceneRun(const LaunchOptions& options);
  SceneRun(const SceneRun&) = delete;
  SceneRun& operator=(const SceneRun&) = delete;

  // The host's hooks call back into this run, which outlives the host.
  ProgramHost::Options HostOptions();
  // Until the frames are done, the window closes or `stop` is raised.
  void Play(ProgramHost& host, const std::atomic<bool>& stop);

 private:
  LaunchOptions _options;
  bool _useWindow;
  std::optional<ScriptPlayer> _script;
  ScreenshotPlan _shots;
  std::optional<long long> _frames;
  engine::Window* _window = nullptr;  // the host's in a window run
};
