#include "backends/sdl/X11WindowWatch.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <cstring>

namespace sdl_backend {

namespace {

// Xlib's handlers are the process's, not a connection's: what they need is kept here.
std::atomic<bool> g_lost{false};
std::atomic<::Window> g_window{0};
XErrorHandler g_previousErrorHandler = nullptr;
XIOErrorHandler g_previousIoErrorHandler = nullptr;

int OnError(Display* display, XErrorEvent* error) {
  const bool ofTheWindow = error->resourceid != 0 && error->resourceid == g_window.load();
  if (g_lost.load() || ofTheWindow) {
    g_lost.store(true);
    return 0;
  }
  return g_previousErrorHandler != nullptr ? g_previousErrorHandler(display, error) : 0;
}

// Xlib goes on to the connection's exit handler, which no longer ends the process.
int OnIoError(Display*) {
  g_lost.store(true);
  return 0;
}

// The connection is unusable from here on; Xlib calls on it do nothing, and the run ends.
void OnIoErrorExit(Display*, void*) { g_lost.store(true); }

bool OnX11() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "x11") == 0;
}

}  // namespace

X11WindowWatch::X11WindowWatch() : _active(OnX11()) {
  if (!_active) return;
  // A connection of its own: SDL shows its display only once a window exists. Atoms outlive it.
  if (Display* display = XOpenDisplay(nullptr)) {
    XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XCloseDisplay(display);
  }
  g_lost.store(false);
  g_previousErrorHandler = XSetErrorHandler(OnError);
  g_previousIoErrorHandler = XSetIOErrorHandler(OnIoError);
}

X11WindowWatch::~X11WindowWatch() {
  // Once lost, the connection's errors pass unsaid for the rest of the process.
  if (!_active || g_lost.load()) return;
  XSetErrorHandler(g_previousErrorHandler);
  XSetIOErrorHandler(g_previousIoErrorHandler);
  g_window.store(0);
}

void X11WindowWatch::Watch(SDL_Window* window) {
  if (!_active) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  g_window.store(info.info.x11.window);
  XSetIOErrorExitHandler(info.info.x11.display, OnIoErrorExit, nullptr);
}

bool X11WindowWatch::Lost() const { return _active && g_lost.load(); }

}  // namespace sdl_backend
