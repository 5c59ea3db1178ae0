/*
 * Opens the program's window and carries traffic both ways: SDL events are translated into the
 * engine's, and finished frames are put on screen. The constructor works in a fixed order of
 * video, X11 watch, hidden window, renderer, watching, showing, and the destructor undoes it
 * backwards. The watch's lost state is asked before polling, presenting and teardown, since a lost
 * window's connection must not be used again. Polling reports that loss as one last event.
 */
#include "backends/sdl/SdlWindow.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/input/KeyCode.h"

namespace sdl_backend {

namespace {

// Letters and digits are mapped by their distance from the first one: SDLK_d is 3 past SDLK_a and
// becomes KeyCode::A + 3. This relies on the engine's letters and digits being numbered in the
// same unbroken order. Left and right modifiers fold into one key, and keypad digits, which lie
// outside both ranges, give none.
std::optional<engine::KeyCode> KeyFor(SDL_Keycode sdlKey) {
  using engine::KeyCode;
  if (sdlKey >= SDLK_a && sdlKey <= SDLK_z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sdlKey - SDLK_a));
  if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sdlKey - SDLK_0));
  switch (sdlKey) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_HOME:
      return KeyCode::Home;
    case SDLK_END:
      return KeyCode::End;
    case SDLK_PAGEUP:
      return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
      return KeyCode::PageDown;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return KeyCode::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return KeyCode::Control;
    default:
      return std::nullopt;
  }
}

// SDL's event text is NUL-terminated in a buffer of the same capacity.
void CopyText(const char* text, engine::WindowEvent& out) {
  out.textLength = SDL_strlen(text);
  // Text that would fill the buffer is cut to one byte less than its capacity. The length counts
  // UTF-8 bytes, not characters.
  if (out.textLength >= engine::WindowEvent::kTextCapacity) out.textLength = engine::WindowEvent::kTextCapacity - 1;
  SDL_memcpy(out.text, text, out.textLength);
}

// Left is 0 and right is 1; the middle button and any side buttons all share 2.
int ButtonFor(Uint8 sdlButton) { return sdlButton == SDL_BUTTON_LEFT ? 0 : sdlButton == SDL_BUTTON_RIGHT ? 1 : 2; }

// The engine's event for `event`; none for what the engine does not follow.
std::optional<engine::WindowEvent> Translate(const SDL_Event& event) {
  using Kind = engine::WindowEvent::Kind;
  engine::WindowEvent out;
  switch (event.type) {
    case SDL_QUIT:
      out.kind = Kind::Closed;
      return out;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        // SDL sends this for size changes made by the program as well as by the user.
        // SDL_WINDOWEVENT_RESIZED follows it for the user's only, so translating that too would
        // report one change twice.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          out.kind = Kind::Resized;
          return out;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          out.kind = Kind::Hidden;
          return out;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          out.kind = Kind::Shown;
          return out;
        default:
          return std::nullopt;
      }
    case SDL_MOUSEMOTION:
      out.kind = Kind::PointerMoved;
      out.x = event.motion.x;
      out.y = event.motion.y;
      return out;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      out.kind = Kind::PointerButton;
      out.x = event.button.x;
      out.y = event.button.y;
      out.button = ButtonFor(event.button.button);
      out.down = event.type == SDL_MOUSEBUTTONDOWN;
      return out;
    case SDL_MOUSEWHEEL: {
      // Turned away from the user is up, whatever the system's natural-scrolling setting reports.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
      out.kind = Kind::Scrolled;
      // A flipped y of -1 becomes 1, the same as an unflipped turn away from the user.
      out.scrollX = static_cast<float>(event.wheel.x) * flip;
      out.scrollY = static_cast<float>(event.wheel.y) * flip;
      return out;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const auto key = KeyFor(event.key.keysym.sym);
      // Presses and releases of an unmapped key are dropped alike, so the engine gets no release
      // without its press.
      if (!key) return std::nullopt;
      out.kind = event.key.repeat != 0 ? Kind::KeyRepeated : Kind::Key;
      out.key = static_cast<int>(*key);
      out.down = event.type == SDL_KEYDOWN;
      return out;
    }
    case SDL_TEXTINPUT:
      out.kind = Kind::Text;
      CopyText(event.text.text, out);
      return out;
    case SDL_TEXTEDITING:
      out.kind = Kind::Composition;
      CopyText(event.edit.text, out);
      return out;
    default:
      return std::nullopt;
  }
}

}  // namespace

SdlWindow::SdlWindow(const engine::WindowSettings& settings) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error(std::string("No window can be opened: ") + SDL_GetError());
  const std::string title(settings.title, settings.titleLength);
  // Needs the video driver running, because the watch asks SDL for the driver's name, and must
  // come before the window so that the hints atom exists when SDL makes it.
  _x11.emplace();
  _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                             settings.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (_window == nullptr) {
    // Copied first, because the cleanup calls below may replace SDL's error text.
    const std::string reason = SDL_GetError();
    // A constructor that throws gets no destructor call, so the steps done so far are undone here
    // by hand. The watch goes before video is shut down, as in the destructor.
    _x11.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("No window can be opened: " + reason);
  }
  // The surface borrows the settings' pixels without copying them, so freeing it leaves them
  // alone. Rows are packed at 4 bytes a pixel. If no surface can be made, the window simply opens
  // without this icon.
  SDL_Surface* iconSurface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(settings.icon), settings.iconWidth,
                                         settings.iconHeight, 32, settings.iconWidth * 4, SDL_PIXELFORMAT_RGBA32);
  if (iconSurface != nullptr) {
    SDL_SetWindowIcon(_window, iconSurface);  // the window keeps a copy
    SDL_FreeSurface(iconSurface);
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Machines without a GPU driver still get a window, drawn by the software renderer.
  if (renderer == nullptr) renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) {
    SDL_DestroyWindow(_window);
    _x11.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error(std::string("The window has no renderer: ") + SDL_GetError());
  }
  Attach(renderer);
  // Not before: a GL renderer makes the window anew. Shown only then, so the window on screen is the one
  // watched.
  _x11->Watch(_window);
  SDL_ShowWindow(_window);
  // SDL starts with text input on; it belongs to a focused text field only.
  SDL_StopTextInput();
}

SdlWindow::~SdlWindow() {
  // What SDL holds of a lost window is left to the end of the process: taking it down waits on replies of a
  // server that may be gone.
  if (_x11->Lost()) return;
  // The renderer draws into the window, so it goes first; the watch outlives both to catch errors
  // raised while they are taken down.
  SDL_DestroyRenderer(renderer());
  SDL_DestroyWindow(_window);
  _x11.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::SavePng(const char* file, std::size_t length, engine::TextSink& error) const {
  return Guarded(error, false, [&] {
    SaveRendererPng(renderer(), std::string(file, length));
    return true;
  });
}

// Gives one event per call and false once the queue is empty, so callers loop until false. Events
// without a translation are skipped inside the loop; otherwise one of them would look like an
// empty queue. After a loss SDL's queue is no longer read: the first call gives Lost and later
// ones give false. `event` is written only when the result is true.
bool SdlWindow::PollEvent(engine::WindowEvent& event) {
  if (_x11->Lost()) {
    if (_toldLost) return false;
    _toldLost = true;
    event = engine::WindowEvent{};
    event.kind = engine::WindowEvent::Kind::Lost;
    return true;
  }
  SDL_Event sdlEvent;
  while (SDL_PollEvent(&sdlEvent) != 0)
    if (const auto translated = Translate(sdlEvent)) {
      event = *translated;
      return true;
    }
  return false;
}

// The two sizes differ on high-density screens: an 800 by 600 window at double scale has an output
// of 1600 by 1200 pixels. SDL reports pointer positions in points, so they need this ratio to be
// matched to pixels.
void SdlWindow::Sizes(int& pixelsWide, int& pixelsHigh, int& pointsWide, int& pointsHigh) const {
  SDL_GetRendererOutputSize(renderer(), &pixelsWide, &pixelsHigh);
  SDL_GetWindowSize(_window, &pointsWide, &pointsHigh);
}

void SdlWindow::Present() {
  if (_x11->Lost()) return;
  SDL_RenderPresent(renderer());
  // Without vsync (the software fallback) frames are paced to about 60 a second instead of spinning.
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer(), &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) == 0) {
    const Uint64 now = SDL_GetTicks64();
    // With the last frame at 1000 ms and now at 1005, this waits 11 ms. The test for less than 16
    // also keeps the unsigned subtraction from wrapping after a slow frame. Zero means no frame
    // has been paced yet.
    if (_lastPresent != 0 && now - _lastPresent < 16) SDL_Delay(static_cast<Uint32>(16 - (now - _lastPresent)));
    // Taken again after the wait, so the next interval starts where this one ended.
    _lastPresent = SDL_GetTicks64();
  }
}

// The area tells the system's input method where to place its candidate list, so it is set before
// input starts. Calling this again while input is on just moves the area and does not restart
// input.
void SdlWindow::SetTextInput(bool on, int x, int y, int width, int height) {
  if (!on) {
    SDL_StopTextInput();
    return;
  }
  SDL_Rect area{x, y, width, height};
  SDL_SetTextInputRect(&area);
  if (SDL_IsTextInputActive() == SDL_FALSE) SDL_StartTextInput();
}

}  // namespace sdl_backend
