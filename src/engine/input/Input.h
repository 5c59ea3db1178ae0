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
