// The media module's entries for the application's window (WindowModule.h).
#include "Window.h"
#include "WindowModule.h"

// Declaring the entries through the alias types ties them to their callers: a definition below
// whose parameters differ will not compile.
extern "C" window_module::OpenEntry addon_media_open_window;
extern "C" window_module::RunEntry addon_media_run_window;

extern "C" void addon_media_open_window(const std::string& title, const std::filesystem::path& icon, int width,
                                        int height, AppWindow::SafeInsets insets, engine::Screen& screen,
                                        std::unique_ptr<engine::RenderTarget>& window) {
  // If the constructor throws, window keeps what it held.
  window = std::make_unique<AppWindow>(title, icon, width, height, insets, screen);
}

extern "C" void addon_media_run_window(engine::RenderTarget& window, engine::Engine& engine,
                                       const std::atomic<bool>& stop, std::optional<double> seconds) {
  // The cast is unchecked, so window must really be an AppWindow, as the one the entry above makes
  // is.
  static_cast<AppWindow&>(window).Run(engine, stop, seconds);
}
