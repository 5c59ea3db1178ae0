#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/TextEdit.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

// The keys and the pointer as of this frame, one set per engine. Devices (the window, input scripts, tests)
// queue what happened; the frame's input phase takes the queue in order, at most one change of each key or
// button per frame, so a press and release queued together are seen in two frames and never lost. Main
// thread only. Pointer positions are screen pixels from the bottom-left corner; button 0 is the primary one
// (a touch).
class Input {
 public:
  static constexpr int kButtonCount = 3;

  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  bool GetKey(KeyCode key) const;
  bool GetKeyDown(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  Vector2 mousePosition() const;
  // Wheel steps turned this frame: y up (away from the user), x right. The UI's event system sends them to
  // the scroll view under the pointer.
  Vector2 mouseScrollDelta() const;

  // While a system view (an SDK's own full-screen view) is over the application it takes the keys and the
  // pointer, as a window of its own does on a phone: the queries above see nothing of a key or button that
  // is down while the view is up, until it is released. The UI's event system reads the device itself, so
  // the view's own controls still work.
  void SetHeldBySystemView(bool held);
  bool DeviceMouseButton(int button) const;
  bool DeviceMouseButtonDown(int button) const;

  void QueueKey(KeyCode key, bool down);
  void QueuePointerMove(Vector2 position);
  void QueuePointerButton(int button, bool down);
  void QueueScroll(Vector2 steps);
  // A held key's repeat: one more of it for typed text (textEdits), no change for the key queries.
  void QueueKeyRepeat(KeyCode key);
  // Text typed, and an input method's composition so far; they reach the frame with the keys around them.
  void QueueText(std::string text);
  void QueueComposition(std::string composition);

  // What happened to typed text this frame, in order: see TextEdit. Empty while a system view holds input.
  const std::vector<TextEdit>& textEdits() const;
  // Every key that went down or repeated this frame, in order, with Shift as then held: what the UI's key
  // navigation reads. Like DeviceMouseButtonDown it sees through a system view, whose own controls answer to
  // keys too.
  struct KeyPress {
    KeyCode key = KeyCode::Escape;
    bool shift = false;
  };
  const std::vector<KeyPress>& deviceKeyPresses() const;
  // A key that a text field has used this frame: the queries above no longer see it go down.
  void UseKeyDown(KeyCode key);

  // Where text is being typed, in screen pixels from the bottom-left, while a text field has the focus: the
  // window starts the system's text input (and its on-screen keyboard) and keeps its candidates off that
  // place; none stops it.
  void SetTextInputArea(std::optional<Rect> area);
  std::optional<Rect> textInputArea() const;

  // The input phase of a frame: applies queued changes.
  void Sample();

 private:
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace engine
