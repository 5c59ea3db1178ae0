/*
 * Changes the masks of both layers together, so a pair of layers reads the same in either order.
 */
#include "engine/physics/LayerCollisionMatrix.h"

namespace engine {

void LayerCollisionMatrix::IgnoreLayerCollision(int a, int b, bool ignore) {
  // Has to come first, as a number that is no layer would index outside the array.
  if (!LayerMask::IsLayer(a) || !LayerMask::IsLayer(b)) return;
  if (ignore) {
    _collides[a] &= ~LayerMask::Of(b).value;
    _collides[b] &= ~LayerMask::Of(a).value;
  } else {
    _collides[a] |= LayerMask::Of(b).value;
    _collides[b] |= LayerMask::Of(a).value;
  }
}

}  // namespace engine
