/*
 * Splits a radial fill into work done once and work done per share. The constructor stretches the
 * source, or keeps opaque white without one, and stores a clockwise angle for each pixel that can
 * be seen; PixelsAt then copies or clears each pixel by comparing its angle with the share's end.
 */
#include "engine/render/RadialFill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/RenderTarget.h"

namespace engine {

RadialFillPicture::RadialFillPicture(const std::uint8_t* picture, int pictureWidth, int pictureHeight,
                                     const Rect& source, int width, int height, const RenderTarget& target)
    : _width(std::max(width, 0)), _height(std::max(height, 0)) {
  const std::size_t count = static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height);
  _stretched.assign(count * 4, 255);
  _angles.resize(count);
  _pixels.resize(count * 4);
  if (picture != nullptr && count > 0) {
    const PixelRect part{static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.width),
                         static_cast<int>(source.height)};
    if (!target.StretchLinear(picture, pictureWidth, pictureHeight, part, _stretched.data(), _width, _height))
      std::fill(_stretched.begin(), _stretched.end(), std::uint8_t{0});
  }
  const float centreX = static_cast<float>(_width) / 2;
  const float centreY = static_cast<float>(_height) / 2;
  for (int y = 0; y < _height; ++y)
    for (int x = 0; x < _width; ++x) {
      const std::size_t index =
          static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x);
      if (_stretched[index * 4 + 3] == 0) continue;  // clear whatever the share: no angle needed
      // Passing x first and upward y second puts 0 at the top and grows clockwise; the half pixel
      // aims at the centre. In a 2 × 2 picture the top right pixel gets π/4, and the top left gets
      // -π/4, stored as 7π/4.
      const float angle = std::atan2(static_cast<float>(x) + 0.5f - centreX, centreY - static_cast<float>(y) - 0.5f);
      _angles[index] = angle < 0 ? angle + 2 * std::numbers::pi_v<float> : angle;
    }
}

const std::vector<std::uint8_t>& RadialFillPicture::PixelsAt(float amount) {
  const float end = std::clamp(amount, 0.0f, 1.0f) * 2 * std::numbers::pi_v<float>;
  for (std::size_t index = 0; index < _angles.size(); ++index) {
    // Strictly less, so a share of 0 shows nothing. A share of 0.25 ends at π/2, which in a 2 × 2
    // picture shows only the top right pixel.
    const bool shown = _angles[index] < end;
    for (std::size_t channel = 0; channel < 4; ++channel)
      _pixels[index * 4 + channel] = shown ? _stretched[index * 4 + channel] : 0;
  }
  return _pixels;
}

}  // namespace engine
