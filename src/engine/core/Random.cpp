#include "engine/core/Random.h"

#include <algorithm>

namespace engine {

namespace {

// A float has 24 significant bits, so 24 random bits over (2^24 - 1) give evenly spaced, exact values
// that include both 0 and 1.
constexpr int kUnitBits = 24;
constexpr std::uint64_t kUnitSteps = (std::uint64_t{1} << kUnitBits) - 1;

}  // namespace

Random::Random(std::uint64_t seed) : _engine(seed) {}

void Random::Reseed(std::uint64_t seed) { _engine.seed(seed); }

float Random::Value() {
  const std::uint64_t bits = _engine() >> (64 - kUnitBits);
  return static_cast<float>(bits) / static_cast<float>(kUnitSteps);
}

float Random::Range(float min, float max) {
  const float t = Value();
  // Rounding in the interpolation must not miss the upper end nor step outside the range.
  if (t == 1.0f) {
    return max;
  }
  // Double precision keeps max - min from overflowing for ranges as wide as the float type.
  const double value = static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * t;
  return std::clamp(static_cast<float>(value), std::min(min, max), std::max(min, max));
}

int Random::Range(int min, int max) {
  if (max <= min) {
    return min;
  }
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Draws below 2^64 mod span would make the low results more likely than the others.
  const std::uint64_t biasedBelow = (0 - span) % span;
  std::uint64_t draw = _engine();
  while (draw < biasedBelow) {
    draw = _engine();
  }
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

}  // namespace engine
