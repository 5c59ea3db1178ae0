/*
 * Opens an SDL window with a renderer, turns its events into engine input and pause changes, and
 * paces its frames. The constructor builds the window, icon and renderer, then sets the screen's
 * insets and size; Run then repeats PumpEvents, the engine's frame and Present. The screen is
 * sized in renderer pixels while SDL gives the mouse in window points, so UpdateScreenSize keeps
 * the ratio that PumpEvents applies to pointer positions.
 */
#include "Window.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/OffscreenTarget.h"
#include "engine/ui/Screen.h"

AppWindow::AppWindow(const std::string& title, const std::filesystem::path& icon, int width, int height,
                     SafeInsets insets, engine::Screen& screen)
    : _screen(screen) {
  // Loaded before SDL is touched, so an unreadable icon throws with nothing to undo; the
  // destructor does not run for a constructor that throws.
  const auto iconPicture = engine::Texture::Load(icon);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error(std::string("No window can be opened: ") + SDL_GetError());
  _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (_window == nullptr) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error(std::string("No window can be opened: ") + SDL_GetError());
  }
  // The surface borrows the picture's pixels, so iconPicture must outlive it. The pitch is four
  // bytes a pixel: 256 for an icon 64 wide.
  SDL_Surface* iconSurface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(iconPicture->pixels().data()), iconPicture->width(),
                                         iconPicture->height(), 32, iconPicture->width() * 4, SDL_PIXELFORMAT_RGBA32);
  // A missing surface is not fatal: the window opens without this icon.
  if (iconSurface != nullptr) {
    SDL_SetWindowIcon(_window, iconSurface);  // the window keeps a copy
    SDL_FreeSurface(iconSurface);
  }
  _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Machines without a GPU driver still get a window, drawn by the software renderer.
  if (_renderer == nullptr) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
  if (_renderer == nullptr) {
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error(std::string("The window has no renderer: ") + SDL_GetError());
  }
  _screen.SetSafeAreaInsets(insets.left, insets.top, insets.right, insets.bottom);
  UpdateScreenSize();
}

AppWindow::~AppWindow() {
  SDL_DestroyRenderer(_renderer);
  SDL_DestroyWindow(_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void AppWindow::UpdateScreenSize() {
  int pixelsWide = 0;
  int pixelsHigh = 0;
  int pointsWide = 0;
  int pointsHigh = 0;
  SDL_GetRendererOutputSize(_renderer, &pixelsWide, &pixelsHigh);
  SDL_GetWindowSize(_window, &pointsWide, &pointsHigh);
  // A window 540 points wide with 1080 pixels across gives 2. A width of zero gives 1 instead of a
  // division by zero.
  _pixelsPerPoint = pointsWide > 0 ? static_cast<float>(pixelsWide) / static_cast<float>(pointsWide) : 1;
  _screen.SetSize(pixelsWide, pixelsHigh);
}

std::optional<engine::KeyCode> AppWindow::KeyFor(int sdlKey) {
  using engine::KeyCode;
  // Letters and digits map by offset, so KeyCode must keep both runs consecutive, as SDL does:
  // SDLK_c is 2 past SDLK_a and gives the code 2 past KeyCode::A.
  if (sdlKey >= SDLK_a && sdlKey <= SDLK_z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sdlKey - SDLK_a));
  if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sdlKey - SDLK_0));
  switch (sdlKey) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_RETURN:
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
    default:
      return std::nullopt;
  }
}

bool AppWindow::PumpEvents(engine::Engine& engine) {
  // SDL counts y down from the top, the engine up from the bottom. With a ratio of 2 and a screen
  // 1920 high, (100, 200) becomes (200, 1520).
  auto pointer = [&](int x, int y) {
    return engine::Vector2{static_cast<float>(x) * _pixelsPerPoint,
                           static_cast<float>(_screen.height()) - static_cast<float>(y) * _pixelsPerPoint};
  };
  auto button = [](Uint8 sdlButton) {
    // The middle button and any extra ones all become 2.
    return sdlButton == SDL_BUTTON_LEFT ? 0 : sdlButton == SDL_BUTTON_RIGHT ? 1 : 2;
  };
  engine::Input& input = engine.input();
  SDL_Event event;
  bool open = true;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
        // The queue is still drained after a quit; only the return value tells Run to end.
        open = false;
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Done at once, so pointer events later in the same batch use the new ratio and
            // height.
            UpdateScreenSize();
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            engine.SetApplicationPaused(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
            engine.SetApplicationPaused(false);
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEMOTION:
        input.QueuePointerMove(pointer(event.motion.x, event.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // The position is queued before the button, so a press or release lands where it happened
        // even with no motion event before it.
        input.QueuePointerMove(pointer(event.button.x, event.button.y));
        input.QueuePointerButton(button(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
        break;
      case SDL_MOUSEWHEEL: {
        // Turned away from the user is up, whatever the system's natural-scrolling setting reports.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
        input.QueueScroll({static_cast<float>(event.wheel.x) * flip, static_cast<float>(event.wheel.y) * flip});
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // The system's repeats of a held key are dropped; only the first press and the release go
        // on.
        if (event.key.repeat != 0) break;
        if (const auto key = KeyFor(event.key.keysym.sym)) input.QueueKey(*key, event.type == SDL_KEYDOWN);
        break;
      default:
        break;
    }
  }
  return open;
}

void AppWindow::SavePng(const std::filesystem::path& file) const { engine::SaveRendererPng(_renderer, file); }

void AppWindow::Present() {
  SDL_RenderPresent(_renderer);
  // Without vsync (the software fallback) frames are paced to about 60 a second instead of spinning.
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) == 0) {
    const Uint64 now = SDL_GetTicks64();
    // If the last present ended 5 ms ago, this waits 11 ms. A _lastPresent of 0 means no frame has
    // been timed yet, so the first is not delayed.
    if (_lastPresent != 0 && now - _lastPresent < 16) SDL_Delay(static_cast<Uint32>(16 - (now - _lastPresent)));
    // Read again after the delay, so the next interval starts from the end of the wait.
    _lastPresent = SDL_GetTicks64();
  }
}

void AppWindow::Run(engine::Engine& engine, const std::atomic<bool>& stop, std::optional<double> seconds) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (!stop.load() && PumpEvents(engine)) {
    const auto now = Clock::now();
    engine.Frame(std::chrono::duration_cast<engine::Seconds>(now - last));
    // Takes the time from before the frame, so the work and waiting in Frame and Present count
    // towards the next frame's delta.
    last = now;
    Present();
    // Tested after the frame, against the engine clock's total and not the time since Run was
    // called.
    if (seconds && engine.clock().unscaledTime().count() >= *seconds) break;
  }
}
