/*
 * Finds the overlapping pairs of boxes in which at least one is a body, by a sweep along one axis.
 * It takes the axis on which the centres spread most, visits the boxes by where they start, and
 * keeps those still open in two lists, bodies and others, so two non-bodies are never compared.
 * Candidates then get the full test on three axes. The result names boxes by index and is
 * overwritten by the next call.
 */
#include "engine/physics/SweepAndPrune.h"

#include <algorithm>
#include <numeric>

namespace engine {

namespace {

float Along(const Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

int WidestSpreadAxis(const std::vector<SweepAndPrune::Box>& boxes) {
  Vector3 sum;
  Vector3 sumOfSquares;
  for (const auto& box : boxes) {
    const Vector3& c = box.bounds.center;
    sum = sum + c;
    sumOfSquares = sumOfSquares + Vector3{c.x * c.x, c.y * c.y, c.z * c.z};
  }
  const float n = static_cast<float>(boxes.size());
  int widest = 0;
  float widestSpread = -1;
  for (int axis = 0; axis < 3; ++axis) {
    const float mean = Along(sum, axis) / n;
    // The variance, as the mean of the squares less the square of the mean: centres 0, 2 and 4
    // give 20/3 - 4, about 2.67.
    const float spread = Along(sumOfSquares, axis) / n - mean * mean;
    if (spread > widestSpread) {
      widest = axis;
      widestSpread = spread;
    }
  }
  return widest;
}

// Drops the boxes that end at or before `start` along the axis: no later box can meet them.
void CloseBefore(std::vector<std::uint32_t>& open, const std::vector<SweepAndPrune::Box>& boxes, int axis,
                 float start) {
  std::erase_if(open, [&](std::uint32_t i) { return Along(boxes[i].bounds.max(), axis) <= start; });
}

}  // namespace

const std::vector<SweepAndPrune::Pair>& SweepAndPrune::OverlappingPairs(const std::vector<Box>& boxes) {
  _pairs.clear();
  _openBodies.clear();
  _openOthers.clear();
  // Also keeps WidestSpreadAxis from dividing by zero.
  if (boxes.size() < 2) return _pairs;
  const int axis = WidestSpreadAxis(boxes);
  _order.resize(boxes.size());
  std::iota(_order.begin(), _order.end(), 0u);
  std::sort(_order.begin(), _order.end(), [&](std::uint32_t a, std::uint32_t b) {
    return Along(boxes[a].bounds.min(), axis) < Along(boxes[b].bounds.min(), axis);
  });
  const auto meet = [&](std::uint32_t a, std::uint32_t b) {
    // Smaller index first, whatever the sweep order: 5 meeting 2 gives (2, 5).
    if (boxes[a].bounds.Overlaps(boxes[b].bounds)) _pairs.emplace_back(std::min(a, b), std::max(a, b));
  };
  for (const std::uint32_t i : _order) {
    const float start = Along(boxes[i].bounds.min(), axis);
    CloseBefore(_openBodies, boxes, axis, start);
    for (const std::uint32_t j : _openBodies) meet(i, j);
    // Only a body is tested against the others, so that list is trimmed only when one arrives. A
    // box joins its list after its tests, so it never meets itself.
    if (boxes[i].body) {
      CloseBefore(_openOthers, boxes, axis, start);
      for (const std::uint32_t j : _openOthers) meet(i, j);
      _openBodies.push_back(i);
    } else {
      _openOthers.push_back(i);
    }
  }
  return _pairs;
}

}  // namespace engine
