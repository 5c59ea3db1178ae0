#pragma once

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/math/Rect.h"
#include "engine/media/MediaWindow.h"
#include "engine/modules/ModuleObject.h"

namespace engine {

class Engine;
class Input;
class Screen;

// The application's window: portrait, resizable, vsynced, drawn every frame. The mouse is the touch,
// Escape the back key; minimising or hiding the window sends the application to the background and
// restoring or showing it brings it back. The screen size is the window's drawable size in pixels, and the
// safe area keeps the insets given (so a notch can be tried out on the desktop).
class Window {
 public:
  struct SafeInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
  };

  // Titled `title`, with the picture in `icon` as its icon; sizes `screen` and keeps it sized. Throws
  // std::runtime_error when no window can be opened (no display) or the icon cannot be read.
  Window(const std::string& title, const std::filesystem::path& icon, int width, int height, SafeInsets insets,
         Screen& screen);

  RenderTarget& target() { return *_window; }
  // Hands the window's pending events to the engine's input and pause notification; false once the
  // window has been closed.
  bool PumpEvents(Engine& engine);

  // Runs frames on real time until the window closes, `stop` is raised, or `seconds` have passed.
  void Run(Engine& engine, const std::atomic<bool>& stop, std::optional<double> seconds);

 private:
  void UpdateScreenSize();
  // Starts, moves or stops the system's text input as the focused text field asks.
  void FollowTextInput(const Input& input);

  Screen& _screen;
  ModulePtr<MediaWindow> _window;
  float _pixelsPerPoint = 1;
  std::optional<Rect> _textInputArea;
};

}  // namespace engine
