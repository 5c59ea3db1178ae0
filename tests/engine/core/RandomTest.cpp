/*
 * Checks the seeded generator for repeatable sequences, for its bounds and for an even spread.
 * Integer ranges leave out their upper end and return the lower one when the span is empty or
 * reversed; float ranges include both ends and accept them in either order. Each generator has a
 * fixed seed, so the statistical checks give the same outcome on each run and their tolerances
 * cannot fail now and then.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace engine {
namespace {

// One draw of each kind, so a sequence covers every method.
std::vector<double> Draws(Random& random, int rounds) {
  // The argument types pick the float or the int overload of Range. A double holds any float or
  // 32-bit int exactly, so comparing two of these lists compares the draws themselves, without
  // rounding.
  std::vector<double> values;
  for (int i = 0; i < rounds; ++i) {
    values.push_back(random.Value());
    values.push_back(random.Range(-3.5f, 12.0f));
    values.push_back(random.Range(-1000, 1000));
  }
  return values;
}

class RandomSeedTest : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(RandomSeedTest, SameSeedGivesTheSameSequenceAndReseedRestartsIt) {
  Random first(GetParam());
  Random second(GetParam());
  const auto expected = Draws(first, 200);
  EXPECT_EQ(Draws(second, 200), expected);

  // By now `first` is 217 rounds, or 651 draws, into its sequence, so Reseed has to reset the
  // whole state for the opening 200 rounds to come again.
  Draws(first, 17);
  first.Reseed(GetParam());
  EXPECT_EQ(Draws(first, 200), expected);
}

TEST_P(RandomSeedTest, NeighbouringSeedsGiveDifferentSequences) {
  Random random(GetParam());
  // For the largest seed the addition wraps round to 0, which is well defined for an unsigned
  // type, so that row compares the two ends of the seed range.
  Random neighbour(GetParam() + 1);
  EXPECT_NE(Draws(random, 8), Draws(neighbour, 8));
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSeedTest,
                         ::testing::Values(std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{0xdeadbeef},
                                           std::numeric_limits<std::uint64_t>::max()),
                         [](const ::testing::TestParamInfo<std::uint64_t>& testCase) {
                           return "Seed" + std::to_string(testCase.param);
                         });

TEST(RandomTest, ValueStaysInTheUnitIntervalAndSpreadsAcrossIt) {
  Random random(2024);
  constexpr int kDraws = 200000;
  // Both trackers start at the opposite end, so the first draws replace them and a generator stuck
  // in one spot fails the checks below.
  float lowest = 1.0f;
  float highest = 0.0f;
  double sum = 0.0;
  for (int i = 0; i < kDraws; ++i) {
    const float value = random.Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
    sum += value;
  }
  // An even spread puts about 200 of the 200000 draws below 0.001 and as many above 0.999.
  EXPECT_LT(lowest, 0.001f);
  EXPECT_GT(highest, 0.999f);
  EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
}

struct IntRangeCase {
  const char* name;
  int min;
  int max;
};

void PrintTo(const IntRangeCase& param, std::ostream* stream) {
  *stream << param.name << " [" << param.min << ", " << param.max << ")";
}

class RandomIntRangeTest : public ::testing::TestWithParam<IntRangeCase> {};

TEST_P(RandomIntRangeTest, StaysWithinMinInclusiveMaxExclusive) {
  const auto [name, min, max] = GetParam();
  Random random(7);
  std::map<int, int> seen;
  for (int i = 0; i < 20000; ++i) {
    const int value = random.Range(min, max);
    // Covers the rows (5, 5) and (5, -5), where no value satisfies min <= value < max; both must
    // return 5.
    if (max <= min) {
      ASSERT_EQ(value, min);
    } else {
      ASSERT_GE(value, min);
      ASSERT_LT(value, max);
    }
    ++seen[value];
  }
  // Small spans must produce every value, which also shows that max - 1 is reachable.
  const std::int64_t span = static_cast<std::int64_t>(max) - min;
  // The span is computed in 64 bits because INT_MAX - INT_MIN overflows an int. The widest row
  // checked here is "Positive", 26 - 10 = 16, where 20000 draws give each value about 1250
  // chances.
  if (span > 0 && span <= 16) {
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(span));
  }
}

INSTANTIATE_TEST_SUITE_P(Bounds, RandomIntRangeTest,
                         ::testing::Values(IntRangeCase{"OneValue", 0, 1}, IntRangeCase{"AcrossZero", -3, 4},
                                           IntRangeCase{"Positive", 10, 26}, IntRangeCase{"EmptySpan", 5, 5},
                                           IntRangeCase{"Reversed", 5, -5},
                                           IntRangeCase{"AtTheLowestInt", INT_MIN, INT_MIN + 3},
                                           IntRangeCase{"AtTheHighestInt", INT_MAX - 2, INT_MAX},
                                           IntRangeCase{"WholeIntSpan", INT_MIN, INT_MAX}),
                         [](const ::testing::TestParamInfo<IntRangeCase>& testCase) { return testCase.param.name; });

TEST(RandomTest, IntRangeCoversTheFullIntSpanOnBothSides) {
  Random random(11);
  bool negative = false;
  bool beyondHalf = false;
  for (int i = 0; i < 1000; ++i) {
    const int value = random.Range(INT_MIN, INT_MAX);
    // Each outer quarter of the int range should get about 250 of the 1000 draws. A span cut down
    // to 31 bits or wrapped negative would miss at least one of them.
    negative = negative || value < INT_MIN / 2;
    beyondHalf = beyondHalf || value > INT_MAX / 2;
  }
  EXPECT_TRUE(negative);
  EXPECT_TRUE(beyondHalf);
}

TEST(RandomTest, IntRangeIsEvenAcrossASmallSpan) {
  Random random(99);
  constexpr int kBuckets = 10;
  constexpr int kDraws = 100000;
  std::vector<int> counts(kBuckets);
  for (int i = 0; i < kDraws; ++i) {
    // The index stays inside the vector only because Range leaves out its upper end.
    ++counts[static_cast<std::size_t>(random.Range(0, kBuckets))];
  }
  for (const int count : counts) {
    // Each bucket expects 10000 draws and may be off by 10000 / 20 = 500, or 5 percent.
    EXPECT_NEAR(count, kDraws / kBuckets, kDraws / kBuckets / 20);
  }
}

struct FloatRangeCase {
  const char* name;
  float min;
  float max;
};

void PrintTo(const FloatRangeCase& param, std::ostream* stream) {
  *stream << param.name << " [" << param.min << ", " << param.max << "]";
}

class RandomFloatRangeTest : public ::testing::TestWithParam<FloatRangeCase> {};

TEST_P(RandomFloatRangeTest, StaysWithinBothEndsInclusive) {
  const auto [name, min, max] = GetParam();
  // The "Reversed" row passes 7.25 as min and -2.5 as max, so the ends are sorted before they
  // serve as bounds.
  const float low = std::min(min, max);
  const float high = std::max(min, max);
  Random random(3);
  float lowest = high;
  float highest = low;
  for (int i = 0; i < 20000; ++i) {
    const float value = random.Range(min, max);
    ASSERT_GE(value, low);
    ASSERT_LE(value, high);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  // Draws reach close to both ends; a wrong scale or offset would leave a gap.
  const double width = static_cast<double>(high) - low;
  // The width is a double because that of "WholeFloatSpan" is twice the largest float. For
  // "AcrossZero" it is 9.75, which allows a gap of 0.00975 at each end; for "OnePoint" it is 0, so
  // the draws must equal 1.5 exactly.
  EXPECT_LE(lowest - static_cast<double>(low), width * 0.001);
  EXPECT_LE(static_cast<double>(high) - highest, width * 0.001);
}

INSTANTIATE_TEST_SUITE_P(Bounds, RandomFloatRangeTest,
                         ::testing::Values(FloatRangeCase{"Unit", 0.0f, 1.0f},
                                           FloatRangeCase{"AcrossZero", -2.5f, 7.25f},
                                           FloatRangeCase{"Reversed", 7.25f, -2.5f},
                                           FloatRangeCase{"Narrow", 0.1f, 0.3f}, FloatRangeCase{"OnePoint", 1.5f, 1.5f},
                                           FloatRangeCase{"SixtyDecades", 1e-30f, 1e30f},
                                           FloatRangeCase{"WholeFloatSpan", -std::numeric_limits<float>::max(),
                                                          std::numeric_limits<float>::max()}),
                         [](const ::testing::TestParamInfo<FloatRangeCase>& testCase) { return testCase.param.name; });

}  // namespace
}  // namespace engine
