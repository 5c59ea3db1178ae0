#pragma once

#include <optional>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector.h"

namespace engine {
class Input;
class Screen;
}  // namespace engine

// Reads swipes from the pointer, so a snake plays on a phone: a press moved at least a fifteenth of the
// screen's shorter side before its release is a swipe along its longer axis, told as the key that turns the
// same way (W up, S down, A left, D right). Shorter moves are taps and stay the UI's.
class SwipeReader {
 public:
  // The key the swipe released this frame stands for, if one was.
  std::optional<engine::KeyCode> Read(const engine::Input& input, const engine::Screen& screen);

 private:
  std::optional<engine::Vector2> _pressedAt;
};
