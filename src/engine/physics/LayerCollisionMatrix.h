#pragma once

#include <array>
#include <cstdint>

#include "engine/physics/LayerMask.h"

namespace engine {

// Which pairs of layers collide: all of them, until told otherwise. A number that is no layer (outside 0 to
// 31) collides with nothing.
class LayerCollisionMatrix {
 public:
  LayerCollisionMatrix() { _collides.fill(~std::uint32_t{0}); }

  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool Collides(int a, int b) const { return LayerMask::IsLayer(a) && LayerMask{_collides[a]}.Contains(b); }

 private:
  std::array<std::uint32_t, LayerMask::kLayerCount> _collides{};
};

}  // namespace engine
