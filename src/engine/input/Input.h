#pragma once

#include <memory>

#include "engine/input/KeyCode.h"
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

  // The input phase of a frame: applies queued changes.
  void Sample();

 private:
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace engine
