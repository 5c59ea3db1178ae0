#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/render/RenderTarget.h"

namespace engine {

// What a window is opened with: its title (UTF-8), its icon (width × height RGBA pixels, rows from the top) and
// its size in points.
struct WindowSettings {
  const char* title = nullptr;
  std::size_t titleLength = 0;
  const std::uint8_t* icon = nullptr;
  int iconWidth = 0;
  int iconHeight = 0;
  int width = 0;
  int height = 0;
};

// One thing that happened to a window, in the window's points from its top-left corner.
struct WindowEvent {
  enum class Kind : int {
    Closed,
    Lost,  // destroyed from outside the program (another client, the display gone): no more frames
    Resized,
    Hidden,  // minimised or hidden
    Shown,   // restored or shown
    PointerMoved,
    PointerButton,  // moved to (x, y), then `button` (0 left, 1 right, 2 other) went `down` or up
    Scrolled,       // by (scrollX, scrollY), turned away from the user up, whatever the system's setting
    Key,            // `key` (a KeyCode) went `down` or up
    KeyRepeated,    // `key`, held, repeats
    Text,           // `text` typed (UTF-8, `textLength` bytes), while text input is on
    Composition,    // the input method's composition so far is `text`; empty when it closed with nothing
  };
  static constexpr std::size_t kTextCapacity = 32;
  Kind kind = Kind::Closed;
  int x = 0;
  int y = 0;
  int button = 0;
  bool down = false;
  float scrollX = 0;
  float scrollY = 0;
  int key = 0;
  char text[kTextCapacity] = {};
  std::size_t textLength = 0;
};

// A desktop window with its renderer, drawn every frame. Main thread.
class MediaWindow : public RenderTarget {
 public:
  // The next pending event; false when there is none.
  virtual bool PollEvent(WindowEvent& event) = 0;
  // The drawable size in pixels and the window's in points, which differ on a high-density display.
  virtual void Sizes(int& pixelsWide, int& pixelsHigh, int& pointsWide, int& pointsHigh) const = 0;
  // Shows what was drawn, paced to the display's refresh.
  virtual void Present() = 0;
  // Starts the system's text input (its on-screen keyboard, its input methods) with their candidates kept off
  // the rectangle at (x, y), width × height points from the top-left; `on` false stops it. Off when opened.
  virtual void SetTextInput(bool on, int x, int y, int width, int height) = 0;
};

}  // namespace engine
