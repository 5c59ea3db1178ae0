#include "engine/ui/Screen.h"

#include <algorithm>

namespace engine {

namespace {
struct ScreenState {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};
ScreenState g_screen;
}  // namespace

int Screen::width() { return g_screen.width; }
int Screen::height() { return g_screen.height; }

Rect Screen::safeArea() {
  const float w = static_cast<float>(std::max(0, g_screen.width - g_screen.left - g_screen.right));
  const float h = static_cast<float>(std::max(0, g_screen.height - g_screen.top - g_screen.bottom));
  return {static_cast<float>(g_screen.left), static_cast<float>(g_screen.bottom), w, h};
}

void Screen::SetSize(int width, int height) {
  g_screen.width = std::max(1, width);
  g_screen.height = std::max(1, height);
}

void Screen::SetSafeAreaInsets(int left, int top, int right, int bottom) {
  g_screen.left = std::max(0, left);
  g_screen.top = std::max(0, top);
  g_screen.right = std::max(0, right);
  g_screen.bottom = std::max(0, bottom);
}

void Screen::Reset() { g_screen = ScreenState{}; }

}  // namespace engine
