#pragma once

#include <cstdint>

namespace engine {

// One bit per object layer (0 to 31): layer 5 is the bit of value 32.
struct LayerMask {
  static constexpr int kLayerCount = 32;

  std::uint32_t value = 0;

  static constexpr LayerMask Of(int layer) { return {IsLayer(layer) ? std::uint32_t{1} << layer : 0u}; }
  static constexpr bool IsLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

  // False for a number that is no layer, so a bad layer never matches by a shifted bit.
  constexpr bool Contains(int layer) const { return IsLayer(layer) && (value >> layer & 1u) != 0; }
};

}  // namespace engine
