#pragma once

#include <SDL.h>

namespace sdl_backend {

// What the X11 side of SDL's window needs from this program, on X11 only (elsewhere it does nothing).
//
// Another client may destroy the window (XDestroyWindow) or end this program's connection to the server
// (XKillClient, a server gone); Xlib's answer to either is to print the error and end the process with status
// 1. While a watch lives, those end in the window counting as lost, so the run can end as it does when the
// window is closed; once lost, every further error of the connection is the ending's and passes unsaid.
//
// Without a window manager that has interned the Motif hints atom, SDL marks its window transient for the
// root window, which window managers that come later keep above every other window and out of the task
// list: a watch made before the window interns the atom, so SDL sets the Motif hints instead.
class X11WindowWatch {
 public:
  // Before SDL_CreateWindow, with SDL's video started. One at a time. Destroyed after the window, it gives
  // Xlib its handlers back, unless the window was lost.
  X11WindowWatch();
  ~X11WindowWatch();
  X11WindowWatch(const X11WindowWatch&) = delete;
  X11WindowWatch& operator=(const X11WindowWatch&) = delete;

  // Watches `window`, once its renderer is made (a GL renderer makes the window anew).
  void Watch(SDL_Window* window);
  bool Lost() const;

 private:
  bool _active = false;
};

}  // namespace sdl_backend
