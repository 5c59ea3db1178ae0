#pragma once

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/input/KeyCode.h"
#include "engine/render/RenderTarget.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {
class Engine;
class Screen;
}  // namespace engine

// The application's SDL window: portrait, resizable, vsynced, drawn every frame. The mouse is the touch,
// Escape the back key; minimising or hiding the window sends the application to the background and
// restoring or showing it brings it back. The screen size is the window's drawable size in pixels, and the
// safe area keeps the insets given (so a notch can be tried out on the desktop).
class AppWindow : public engine::RenderTarget {
 public:
  struct SafeInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
  };
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;

  // Titled `title`, with the picture in `icon` as its icon; sizes `screen` and keeps it sized. Throws
  // std::runtime_error when no window can be opened (no display) or the icon cannot be read.
  AppWindow(const std::string& title, const std::filesystem::path& icon, int width, int height, SafeInsets insets,
            engine::Screen& screen);
  ~AppWindow() override;
  AppWindow(const AppWindow&) = delete;
  AppWindow& operator=(const AppWindow&) = delete;

  SDL_Renderer* renderer() const override { return _renderer; }
  bool DrawsEveryFrame() const override { return true; }
  void SavePng(const std::filesystem::path& file) const override;
  // Hands the window's pending events to the engine's input and pause notification; false once the
  // window has been closed.
  bool PumpEvents(engine::Engine& engine);
  void Present();

  // Runs frames on real time until the window closes, `stop` is raised, or `seconds` have passed.
  void Run(engine::Engine& engine, const std::atomic<bool>& stop, std::optional<double> seconds);

 private:
  void UpdateScreenSize();
  static std::optional<engine::KeyCode> KeyFor(int sdlKey);

  engine::Screen& _screen;
  SDL_Window* _window = nullptr;
  SDL_Renderer* _renderer = nullptr;
  float _pixelsPerPoint = 1;
  unsigned long long _lastPresent = 0;
};
