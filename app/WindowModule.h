#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "sdl/Window.h"

// The application's window is in the media module (engine/render/MediaModule.h); these reach it, so a
// headless run never loads the window's libraries.
namespace window_module {

// Whether this process can reach a display at all.
bool DisplayAvailable();
// An AppWindow, as its constructor opens it.
std::unique_ptr<engine::RenderTarget> Open(const std::string& title, const std::filesystem::path& icon, int width,
                                           int height, AppWindow::SafeInsets insets, engine::Screen& screen);
// AppWindow::Run of `window`, one that Open opened.
void Run(engine::RenderTarget& window, engine::Engine& engine, const std::atomic<bool>& stop,
         std::optional<double> seconds);

// The module's entries.
// What Open's entry opens comes back through its last argument: a C function returns no C++ object.
using OpenEntry = void(const std::string& title, const std::filesystem::path& icon, int width, int height,
                       AppWindow::SafeInsets insets, engine::Screen& screen,
                       std::unique_ptr<engine::RenderTarget>& window);
using RunEntry = void(engine::RenderTarget& window, engine::Engine& engine, const std::atomic<bool>& stop,
                      std::optional<double> seconds);

}  // namespace window_module
