#pragma once

#include "engine/ui/Rect.h"

namespace engine {

// The display the application draws on, in pixels: the window's drawable size, or the offscreen picture's
// size in headless mode. The safe area is the part not covered by notches or system bars; it is measured
// from the bottom-left corner, as screen positions are. Main thread only.
class Screen {
 public:
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;

  static int width();
  static int height();
  static Rect safeArea();

  // Sets the size; the safe area keeps its insets from the edges.
  static void SetSize(int width, int height);
  // Insets in pixels from each edge; all zero means the whole screen is safe.
  static void SetSafeAreaInsets(int left, int top, int right, int bottom);
  // Back to the default size with no insets (tests start from here).
  static void Reset();
};

}  // namespace engine
