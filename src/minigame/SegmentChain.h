#pragma once

#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

// What the player's snake and the decoy share: a chain of segments, head first, each a scene root.
namespace SegmentChain {

using Chain = std::vector<engine::Ref<engine::Transform>>;

// A new segment from `prefab` on the tail's position, no parent, appended to the chain.
engine::Ref<engine::Transform> Grow(Chain& chain, const engine::Template& prefab);
// One step: each segment from the tail up takes the place of the one before it, and the head moves by
// `direction`.
void Step(Chain& chain, engine::Vector2 direction);
// Destroys every segment but the head, which is the owner's own object.
void DestroyBody(const Chain& chain);

}  // namespace SegmentChain
