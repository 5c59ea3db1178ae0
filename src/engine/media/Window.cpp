/*
 * Opens the application's window through the media module and drives the engine from it. Run
 * repeats one cycle: PumpEvents empties the window's event queue into the engine's input, the
 * engine runs a frame, and the window presents it. Window events count in points from the top
 * left, while the screen counts in pixels from the bottom left, so positions are converted both
 * ways with the scale and screen height that UpdateScreenSize last recorded. The system's text
 * input is brought up to date after the events.
 */
#include "engine/media/Window.h"

#include <chrono>

#include "engine/diagnostics/Log.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/media/MediaLoader.h"
#include "engine/media/MediaObjects.h"
#include "engine/modules/TextSink.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Screen.h"

namespace engine {

Window::Window(const std::string& title, const std::filesystem::path& icon, int width, int height, SafeInsets insets,
               Screen& screen)
    : _screen(screen) {
  // Held in a local until the window is open, because the settings carry only a raw pointer to its
  // pixels.
  const auto iconPicture = LoadPicture(icon);
  WindowSettings settings;
  settings.title = title.data();
  settings.titleLength = title.size();
  settings.icon = iconPicture->pixels().data();
  settings.iconWidth = iconPicture->width();
  settings.iconHeight = iconPicture->height();
  settings.width = width;
  settings.height = height;
  _window = ModuleMade<MediaWindow>([&](TextSink& error) { return Media().OpenWindow(settings, error); });
  _screen.SetSafeAreaInsets(insets.left, insets.top, insets.right, insets.bottom);
  // Needs the window already open: the size in pixels is read back from it, as it can differ from
  // the width and height asked for.
  UpdateScreenSize();
}

void Window::UpdateScreenSize() {
  int pixelsWide = 0;
  int pixelsHigh = 0;
  int pointsWide = 0;
  int pointsHigh = 0;
  _window->Sizes(pixelsWide, pixelsHigh, pointsWide, pointsHigh);
  // A window 1440 points and 2880 pixels wide gives 2. One with no width in points gets 1, which
  // avoids dividing by zero.
  _pixelsPerPoint = pointsWide > 0 ? static_cast<float>(pixelsWide) / static_cast<float>(pointsWide) : 1;
  _screen.SetSize(pixelsWide, pixelsHigh);
}

bool Window::PumpEvents(Engine& engine) {
  // At 2 pixels per point on a screen 1600 pixels high, an event at (100, 50) becomes (200, 1500).
  const auto pointer = [&](const WindowEvent& event) {
    return Vector2{static_cast<float>(event.x) * _pixelsPerPoint,
                   static_cast<float>(_screen.height()) - static_cast<float>(event.y) * _pixelsPerPoint};
  };
  Input& input = engine.input();
  WindowEvent event;
  bool open = true;
  // Closing only clears the flag, so events queued behind it are still handled before the caller
  // hears of it.
  while (_window->PollEvent(event)) {
    switch (event.kind) {
      case WindowEvent::Kind::Closed:
        open = false;
        break;
      case WindowEvent::Kind::Lost:
        Log::Info("The window was destroyed from outside the program: the run ends");
        open = false;
        break;
      case WindowEvent::Kind::Resized:
        // Done in queue order, so pointer events that follow are converted with the new scale and
        // height.
        UpdateScreenSize();
        break;
      case WindowEvent::Kind::Hidden:
        engine.SetApplicationPaused(true);
        break;
      case WindowEvent::Kind::Shown:
        engine.SetApplicationPaused(false);
        break;
      case WindowEvent::Kind::PointerMoved:
        input.QueuePointerMove(pointer(event));
        break;
      case WindowEvent::Kind::PointerButton:
        // The pointer is moved first, so the press or release lands where it happened even if no
        // move event came before it.
        input.QueuePointerMove(pointer(event));
        input.QueuePointerButton(event.button, event.down);
        break;
      case WindowEvent::Kind::Scrolled:
        input.QueueScroll({event.scrollX, event.scrollY});
        break;
      case WindowEvent::Kind::Key:
        input.QueueKey(static_cast<KeyCode>(event.key), event.down);
        break;
      case WindowEvent::Kind::KeyRepeated:
        input.QueueKeyRepeat(static_cast<KeyCode>(event.key));
        break;
      case WindowEvent::Kind::Text:
        input.QueueText(std::string(event.text, event.textLength));
        break;
      case WindowEvent::Kind::Composition:
        input.QueueComposition(std::string(event.text, event.textLength));
        break;
    }
  }
  FollowTextInput(input);
  return open;
}

void Window::FollowTextInput(const Input& input) {
  const std::optional<Rect> area = input.textInputArea();
  // The window is told only of changes, not once a frame.
  if (area == _textInputArea) return;
  _textInputArea = area;
  if (!area) {
    _window->SetTextInput(false, 0, 0, 0, 0);
    return;
  }
  // The way back from the conversion in PumpEvents, cut to whole points. The area's top edge is
  // its yMax: with 1600 pixels of height, a yMax of 400 and a scale of 2, it lies 600 points down.
  const auto points = [&](float pixels) { return static_cast<int>(pixels / _pixelsPerPoint); };
  _window->SetTextInput(true, points(area->x), points(static_cast<float>(_screen.height()) - area->yMax()),
                        points(area->width), points(area->height));
}

void Window::Run(Engine& engine, const std::atomic<bool>& stop, std::optional<double> seconds) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  // `stop` is looked at before the events, and a closed window ends the loop without another
  // frame.
  while (!stop.load() && PumpEvents(engine)) {
    const auto now = Clock::now();
    engine.Frame(std::chrono::duration_cast<Seconds>(now - last));
    last = now;
    _window->Present();
    // Checked after a frame is presented, so even a limit of 0 shows one. The time is the engine's
    // unscaled clock, not the one read here.
    if (seconds && engine.clock().unscaledTime().count() >= *seconds) break;
  }
}

}  // namespace engine
