#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {

class RenderTarget;

// The picture of a radial fill, width × height RGBA pixels from the top-left: `source` (picture pixels, y
// from the top) of the pictureWidth × pictureHeight RGBA `picture` stretched over it linearly, or plain white
// without a picture,
// keeping only the pixels whose centres lie within a share of a turn clockwise from the top. Made on the
// CPU, so every renderer shows the same edges; the stretch (the target's own, as it stretches any other
// sprite) is done once and each share costs a pass of comparisons.
class RadialFillPicture {
 public:
  RadialFillPicture(const std::uint8_t* picture, int pictureWidth, int pictureHeight, const Rect& source, int width,
                    int height, const RenderTarget& target);

  int width() const { return _width; }
  int height() const { return _height; }
  // The pixels with `amount` (0 to 1) of the turn shown.
  const std::vector<std::uint8_t>& PixelsAt(float amount);

 private:
  int _width;
  int _height;
  std::vector<std::uint8_t> _stretched;
  std::vector<float> _angles;  // of each pixel's centre, 0 straight up, growing clockwise to 2π
  std::vector<std::uint8_t> _pixels;
};

}  // namespace engine
