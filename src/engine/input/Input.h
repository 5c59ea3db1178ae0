#pragma once

#include "engine/input/KeyCode.h"
#include "engine/math/Vector.h"

namespace engine {

// The keys and the pointer as of this frame. Devices (the window, input scripts, tests) queue what
// happened; the frame's input phase takes the queue in order, at most one change of each key or button per
// frame, so a press and release queued together are seen in two frames and never lost. Main thread only.
// Pointer positions are screen pixels from the bottom-left corner; button 0 is the primary one (a touch).
class Input {
 public:
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mousePosition();

  // While a system view (an SDK's own full-screen view) is over the application it takes the keys and the
  // pointer, as a window of its own does on a phone: the queries above see nothing of a key or button that
  // is down while the view is up, until it is released. The UI's event system reads the device itself, so
  // the view's own controls still work.
  static void SetHeldBySystemView(bool held);
  static bool DeviceMouseButton(int button);
  static bool DeviceMouseButtonDown(int button);

  static void QueueKey(KeyCode key, bool down);
  static void QueuePointerMove(Vector2 position);
  static void QueuePointerButton(int button, bool down);

  // The input phase of a frame: applies queued changes.
  static void Sample();
  // Forgets all state and queued changes.
  static void Reset();

  static constexpr int kButtonCount = 3;
};

}  // namespace engine
