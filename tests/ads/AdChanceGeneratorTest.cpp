/*
 * Checks the ad draw from two sides: fixed draws around the limit of 50, then live draws compared
 * with a second generator on the same seed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "ads/AdChanceGenerator.h"
#include "engine/core/Random.h"
#include "support/TestWorld.h"

namespace ads_test {
namespace {

TEST(AdChanceGeneratorTest, ComesUpForDrawsUpToFiftyInclusive) {
  const struct {
    float draw;
    bool showsAd;
  } cases[] = {
      {0.0f, true},    {std::nextafter(50.0f, 0.0f), true}, {50.0f, true}, {std::nextafter(50.0f, 100.0f), false},
      {100.0f, false},
  };
  // The neighbouring floats on either side of 50 pin the comparison as inclusive, with no
  // tolerance.
  for (const auto& coin : cases) {
    SCOPED_TRACE(coin.draw);
    EXPECT_EQ(AdChanceGenerator::ShouldShowAd(coin.draw), coin.showsAd);
  }
}

TEST(AdChanceGeneratorTest, DrawsFromTheEnginesRandomNumbersOverZeroToHundred) {
  constexpr std::uint64_t seed = 20240917;
  TestWorld world(ADDON_SOURCE_CONTENT_DIR, seed);
  // Reseeded after the world is built, so draws made during its start cannot shift the sequence.
  world.engine().random().Reseed(seed);
  engine::Random sameSequence(seed);

  int shown = 0;
  constexpr int tosses = 400;
  for (int i = 0; i < tosses; ++i) {
    const bool expected = sameSequence.Range(0.0f, 100.0f) <= 50.0f;
    ASSERT_EQ(AdChanceGenerator::ShouldShowAd(), expected) << "toss " << i;
    shown += expected ? 1 : 0;
  }
  // Both outcomes must occur, or a constant answer could match.
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, tosses);
}

}  // namespace
}  // namespace ads_test
