#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/Bounds.h"

namespace engine {

// The broad phase: finds the overlapping pairs among boxes by sorting them along one axis and sweeping,
// so only boxes whose extents meet on that axis are compared. The axis is the one along which the centres
// spread the most (a list of full-width rows spreads along y only). Only pairs with at least one body are
// wanted, so a box that is no body is compared with the bodies open on the sweep and nothing else: the cost
// grows with the boxes and the bodies near each, not with the square of the boxes.
class SweepAndPrune {
 public:
  struct Box {
    Bounds bounds;
    bool body = false;
  };
  using Pair = std::pair<std::uint32_t, std::uint32_t>;  // indices into the boxes, lower first

  // The pairs that overlap with at least one body among them, in no particular order. The result lives
  // until the next call.
  const std::vector<Pair>& OverlappingPairs(const std::vector<Box>& boxes);

 private:
  std::vector<std::uint32_t> _order;
  std::vector<std::uint32_t> _openBodies;
  std::vector<std::uint32_t> _openOthers;
  std::vector<Pair> _pairs;
};

}  // namespace engine
