/*
 * Checks the environment for a display and passes the opening and running of the window to two
 * entries of the media module, named by string. The alias types in the header give each call its
 * signature, so the names here must match the extern "C" definitions exactly.
 */
#include "WindowModule.h"

#include <cstdlib>

#include "engine/modules/LibraryModule.h"
#include "engine/render/MediaModule.h"

namespace window_module {

bool DisplayAvailable() {
  // An empty variable counts as unset. Only the environment is read; no connection is tried.
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

std::unique_ptr<engine::RenderTarget> Open(const std::string& title, const std::filesystem::path& icon, int width,
                                           int height, AppWindow::SafeInsets insets, engine::Screen& screen) {
  std::unique_ptr<engine::RenderTarget> window;
  engine::ModuleFunction<OpenEntry>(engine::kMediaModule, "addon_media_open_window")(title, icon, width, height, insets,
                                                                                     screen, window);
  return window;
}

void Run(engine::RenderTarget& window, engine::Engine& engine, const std::atomic<bool>& stop,
         std::optional<double> seconds) {
  engine::ModuleFunction<RunEntry>(engine::kMediaModule, "addon_media_run_window")(window, engine, stop, seconds);
}

}  // namespace window_module
