/*
 * Keeps the size at one pixel or more each way and the insets non-negative, and derives the safe
 * area from them on each call.
 */
#include "engine/ui/Screen.h"

#include <algorithm>

namespace engine {

Rect Screen::safeArea() const {
  // Left and right insets that exceed the width together give zero, not a negative width.
  const float w = static_cast<float>(std::max(0, _width - _left - _right));
  const float h = static_cast<float>(std::max(0, _height - _top - _bottom));
  return {static_cast<float>(_left), static_cast<float>(_bottom), w, h};
}

void Screen::SetSize(int width, int height) {
  _width = std::max(1, width);
  _height = std::max(1, height);
}

void Screen::SetSafeAreaInsets(int left, int top, int right, int bottom) {
  _left = std::max(0, left);
  _top = std::max(0, top);
  _right = std::max(0, right);
  _bottom = std::max(0, bottom);
}

}  // namespace engine
