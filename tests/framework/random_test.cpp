/*
 * Checks the shared generator behind Random() and the two Rand15 streams. Random keeps a 32-bit
 * state advanced as state * 69069 + 1. RandomUniform returns the new state over 2^32, and
 * SetRandomSeed returns the state it replaces. RandomNormal draws uniforms in pairs, and the tests
 * count those draws by replaying the recurrence with StepsBetween. Each RandomTest case starts
 * from Reset, so seeds from one case do not carry into the next.
 */
#include "framework/random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hm {
namespace {

// 2^32, the divisor that turns a state into a uniform value.
constexpr double k2to32 = 4294967296.0;

class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override { Random().Reset(); }
};

// Counts the uniform steps between two states by replaying the generator.
int StepsBetween(int32_t from, int32_t to) {
  // Stepping in unsigned arithmetic wraps modulo 2^32 without signed overflow. The result is -1 if
  // `to` is not reached within 64 steps.
  uint32_t s = static_cast<uint32_t>(from);
  for (int n = 0; n <= 64; ++n) {
    if (s == static_cast<uint32_t>(to)) return n;
    s = s * 69069u + 1u;
  }
  return -1;
}

TEST_F(RandomTest, FirstSeedCallReturnsTheStartingState) {
  // After Reset the state is 103101. Each call returns the state it replaces, so the second call
  // gives back 7.
  EXPECT_EQ(SetRandomSeed(7), 103101);
  EXPECT_EQ(SetRandomSeed(9), 7);
}

TEST_F(RandomTest, UniformWorkedValues) {
  struct Case {
    int32_t seed;
    int32_t state_after;
    double value;
  };
  // The value is the new state read as unsigned over 2^32. Seed -1 steps to 4294967295 * 69069 +
  // 1, which wraps to -69068 and reads as 4294898228.
  const Case cases[] = {
      {0, 1, 1.0 / k2to32},
      {1, 69070, 69070.0 / k2to32},
      {-1, -69068, 4294898228.0 / k2to32},
      // The state whose successor is 0 gives 1.0, never 0.
      {1511872763, 0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    SetRandomSeed(c.seed);
    EXPECT_EQ(RandomUniform(), c.value);
    EXPECT_EQ(Random().state, c.state_after);
  }
  // Seed 0 steps to 1 and then to 69070, so the second draw equals seed 1's first.
  SetRandomSeed(0);
  RandomUniform();
  EXPECT_EQ(RandomUniform(), 69070.0 / k2to32);
}

TEST_F(RandomTest, UniformStaysInHalfOpenUnitInterval) {
  SetRandomSeed(12345);
  for (int i = 0; i < 100000; ++i) {
    double u = RandomUniform();
    ASSERT_GT(u, 0.0);
    ASSERT_LE(u, 1.0);
  }
}

TEST_F(RandomTest, NormalConsumesFiveDrawsWhenBoundedAndOneWhenNot) {
  struct Case {
    double mean, deviation, minimum, maximum;
    int steps;
  };
  // With bounds, RandomNormal uses five pairs of draws, ten steps, however wide the bounds are.
  // With the minimum above the maximum it takes one pair.
  const Case cases[] = {
      {50, 10, 30, 70, 10},
      {50, 10, 1, 0, 2},     // minimum above maximum: unbounded
      {0, 1, -1e9, 1e9, 10},
  };
  for (const Case& c : cases) {
    SetRandomSeed(424242);
    int32_t before = Random().state;
    RandomNormal(c.mean, c.deviation, c.minimum, c.maximum);
    EXPECT_EQ(StepsBetween(before, Random().state), c.steps);
    EXPECT_EQ(Random().depth, 0);
  }
}

TEST_F(RandomTest, BoundedNormalReturnsTheFifthDrawClamped) {
  SetRandomSeed(99);
  // Replay the fifth draw by hand.
  for (int i = 0; i < 8; ++i) RandomUniform();
  // The eight draws above are the first four pairs. The fifth pair goes through the Box–Muller
  // formula with deviation 3 and mean 10, and the result is clamped to [9, 11].
  double u1 = RandomUniform();
  double u2 = RandomUniform();
  double fifth = std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2) * 3 + 10;
  double expected = std::min(std::max(fifth, 9.0), 11.0);
  SetRandomSeed(99);
  EXPECT_EQ(RandomNormal(10, 3, 9, 11), expected);
}

TEST_F(RandomTest, BoundedNormalNeverLeavesItsBounds) {
  SetRandomSeed(2024);
  for (int i = 0; i < 20000; ++i) {
    double x = RandomNormal(50, 10, 30, 70);
    ASSERT_GE(x, 30);
    ASSERT_LE(x, 70);
  }
}

// With deviation 0 every draw equals the mean, so only the clamp can change it. In [50, 60], 42
// becomes 50; in [10, 20] it becomes 20. Bounds (1, 0) mean no clamp at all.
TEST_F(RandomTest, ZeroDeviationGivesTheMeanClampedWhenBounded) {
  SetRandomSeed(5);
  EXPECT_EQ(RandomNormal(42, 0, 1, 0), 42);
  EXPECT_EQ(RandomNormal(42, 0, 0, 100), 42);
  EXPECT_EQ(RandomNormal(42, 0, 50, 60), 50);
  EXPECT_EQ(RandomNormal(42, 0, 10, 20), 20);
}

TEST(Rand15Test, MatchesTheClassicSequenceAndStaysIn15Bits) {
  Rand15 r;  // seed 1 until seeded, as the C library's
  EXPECT_EQ(r.Next(), 41);
  EXPECT_EQ(r.Next(), 18467);
  EXPECT_EQ(r.Next(), 6334);
  EXPECT_EQ(r.Next(), 26500);
  r.Seed(1);
  EXPECT_EQ(r.Next(), 41);
  for (int i = 0; i < 10000; ++i) {
    int v = r.Next();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, Rand15::kMax);
  }
}

// Reseeding the game stream reproduces its first value even after five presentation draws, so the
// two streams keep separate states.
TEST(Rand15Test, GameAndPresentationStreamsAreIndependent) {
  GameRand().Seed(77);
  PresentationRand().Seed(77);
  int first = GameRand().Next();
  for (int i = 0; i < 5; ++i) PresentationRand().Next();
  GameRand().Seed(77);
  EXPECT_EQ(GameRand().Next(), first);
}

}  // namespace
}  // namespace hm
