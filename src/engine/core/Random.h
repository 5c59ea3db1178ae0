#pragma once

#include <cstdint>
#include <random>

namespace engine {

// Seedable random source. For a given seed the sequence is the same on every run and machine of this
// toolchain, because the mapping from raw bits to numbers is done here rather than by std distributions.
class Random {
 public:
  explicit Random(std::uint64_t seed);

  // Restarts the sequence exactly as a new Random(seed) would.
  void Reseed(std::uint64_t seed);

  // Uniform in [0, 1], both ends included.
  float Value();

  // Uniform between min and max, both ends included; min and max may come in either order.
  float Range(float min, float max);

  // Uniform in [min, max); min when max <= min.
  int Range(int min, int max);

 private:
  std::mt19937_64 _engine;
};

}  // namespace engine
