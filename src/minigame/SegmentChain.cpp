/*
 * Builds, moves and takes down a chain of segments kept head first in a vector, which the caller
 * owns and must start with a head.
 */
#include "minigame/SegmentChain.h"

#include <memory>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/di/DiContainer.h"
#include "engine/runtime/RunningEngine.h"

namespace SegmentChain {

engine::Ref<engine::Transform> Grow(Chain& chain, const engine::Template& prefab) {
  if (chain.empty()) throw std::logic_error("A chain grows from its tail, and this one has none before it starts");
  const engine::Vector3 tail = chain.back()->position();
  auto segment = engine::Instantiate(prefab, nullptr);
  segment->transform().SetPosition(tail);
  engine::Ref<engine::Transform> added(
      std::static_pointer_cast<engine::Transform>(segment->transform().shared_from_this()));
  chain.push_back(added);
  return added;
}

void Step(Chain& chain, engine::Vector2 direction) {
  const engine::Vector3 head = chain.front()->position();
  // Goes from the tail up, so each segment reads its neighbour's place before that one moves; the
  // other way round, the head's place would spread down the whole chain. Positions 3, 2, 1 with a
  // step of 1 become 4, 3, 2.
  for (std::size_t i = chain.size() - 1; i >= 1; --i) chain[i]->SetPosition(chain[i - 1]->position());
  chain.front()->SetPosition(head + engine::Vector3(direction.x, direction.y, 0));
}

void DestroyBody(const Chain& chain) {
  for (std::size_t i = 1; i < chain.size(); ++i)
    if (const auto segment = chain[i].Lock()) engine::Destroy(segment->gameObject());
}

}  // namespace SegmentChain
