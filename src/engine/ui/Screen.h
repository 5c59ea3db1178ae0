#pragma once

#include "engine/math/Rect.h"

namespace engine {

// The display the application draws on, in pixels: the window's drawable size, or the offscreen picture's
// size in headless mode; one per engine. The safe area is the part not covered by notches or system bars;
// it is measured from the bottom-left corner, as screen positions are. Main thread only.
class Screen {
 public:
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;

  int width() const { return _width; }
  int height() const { return _height; }
  Rect safeArea() const;

  // Sets the size; the safe area keeps its insets from the edges.
  void SetSize(int width, int height);
  // Insets in pixels from each edge; all zero means the whole screen is safe.
  void SetSafeAreaInsets(int left, int top, int right, int bottom);

 private:
  int _width = kDefaultWidth;
  int _height = kDefaultHeight;
  int _left = 0;
  int _top = 0;
  int _right = 0;
  int _bottom = 0;
};

}  // namespace engine
