/*
 * Checks the fixed-point geometry helpers and the on-field random generator against floating-point
 * references and hand-worked values. Fixed values carry 16 fractional bits, so 65536 is one unit
 * and, by the distance cases, one yard. Headings are 16-bit turns: 0 points toward -y, 0x4000
 * toward +x, and 0x8000 is a half turn. The lookup tables are compared to std::sin, atan and asin
 * within a rounding tolerance. Worked rows pin exact results, including zero divisors,
 * out-of-range ratios and the most negative coordinate.
 */
#include "field/fixed_math.h"

#include <gtest/gtest.h>

#include <cmath>

#include "field/field_random.h"

namespace hm {
namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(FixedMathTest, TablesFollowTheirRules) {
  for (int i = 0; i <= 256; ++i) {
    // The sine table spans a quarter turn in 256 steps (entry i is i*pi/512 radians, with 65536
    // meaning 1); the arctangent entry i is the angle of ratio i/256, in heading units where 32768
    // is pi.
    EXPECT_NEAR(SineTable()[i], 65536 * std::sin(i * kPi / 512), 1.0) << i;
    EXPECT_NEAR(ArctanTable()[i], std::atan(i / 256.0) * 32768 / kPi, 1.0) << i;
  }
  for (int i = 0; i <= 512; ++i) {
    // Arcsine entries cover ratios 0 to 1 in steps of 1/512, 513 entries in all.
    EXPECT_NEAR(ArcsinTable()[i], std::asin(i / 512.0) * 32768 / kPi, 1.0) << i;
  }
  for (int i = 0; i <= 128; ++i) {
    double t = i * 45.0 / 128 * kPi / 180;
    // Entry i is an angle t from 0 to 45 degrees in 128 steps; for example i=64 is 22.5 degrees,
    // where cos t + sin t / 2 = 0.9239 + 0.1913 = 1.1152, and 65536 / 1.1152 gives the 58765
    // pinned below.
    EXPECT_NEAR(LengthCorrectionTable()[i], 65536 / (std::cos(t) + std::sin(t) / 2), 2.0) << i;
  }
  EXPECT_EQ(LengthCorrectionTable()[0], 65536);
  EXPECT_EQ(LengthCorrectionTable()[64], 58765);
  EXPECT_NEAR(LengthCorrectionTable()[128], 61789, 2);
}

// The worked values of the field geometry, one row each.
TEST(FixedMathTest, WorkedValues) {
  struct Case {
    const char* what;
    int64_t got;
    int64_t want;
  };
  Fixed x70 = 70 * kYard, y = 0, x60 = 60 * kYard, y2 = 0;
  // Clamping keeps a point the given margin inside the end lines and sidelines: 70 yd with a 1 yd
  // margin ends at 59 yd, while 60 yd is left as it is.
  ClampToField(&x70, &y, kYard);
  ClampToField(&x60, &y2, kYard);
  Fixed xl = -61 * kYard, yl = -1747601, xr = 0, yr = 1800000;
  ClampToField(&xl, &yl, 3 * kYard);
  ClampToField(&xr, &yr, 3 * kYard);

  const Case cases[] = {
      {"HeadingOf(0, 0)", HeadingOf(0, 0), 0},
      {"HeadingOf(1, 0)", HeadingOf(1, 0), 0x4000},
      {"HeadingOf(-1, 0)", HeadingOf(-1, 0), 0xC000},
      {"HeadingOf(0, 1)", HeadingOf(0, 1), 0x8000},
      {"HeadingOf(0, -1)", HeadingOf(0, -1), 0},
      {"HeadingOf(1 yd, -1 yd)", HeadingOf(kYard, -kYard), 0x2000},
      {"HeadingOf(1 yd, 1 yd)", HeadingOf(kYard, kYard), 0x6000},
      {"HeadingOf(-1 yd, 1 yd)", HeadingOf(-kYard, kYard), 0xA000},
      {"HeadingOf(-1 yd, -1 yd)", HeadingOf(-kYard, -kYard), 0xE000},
      {"HeadingOf(most negative)", HeadingOf(INT32_MIN, INT32_MIN), 0xE000},
      {"AtanRatio(a, a)", AtanRatio(5 * kYard, 5 * kYard), 0x2000},
      {"AtanRatio(0, 0)", AtanRatio(0, 0), 0x2000},
      {"AtanRatio(1 yd, 0)", AtanRatio(kYard, 0), 0x4000},
      {"AsinAngle(above 1)", AsinAngle(65537), 0x4000},
      {"AsinAngle(1)", AsinAngle(65536), 0x4000},
      {"AsinAngle(0)", AsinAngle(0), 0},
      {"AsinAngle(negative)", AsinAngle(-100), 0},
      {"AbsAngle(0x8000)", AbsAngle(0x8000), 0x8000},
      {"AbsAngle(0xC000)", AbsAngle(0xC000), 0x4000},
      {"AbsAngle(0x4000)", AbsAngle(0x4000), 0x4000},
      {"Clamp x 70 yd, margin 1 yd", x70, 59 * kYard},
      {"Clamp x 60 yd stays", x60, 60 * kYard},
      {"Clamp x -61 yd, margin 3 yd", xl, -57 * kYard},
      {"Clamp y below the sideline", yl, 3 * kYard - kSidelineY},
      {"Clamp y above the sideline", yr, kSidelineY - 3 * kYard},
      {"SqrtFixed(1)", SqrtFixed(65536), 65536},
      {"SqrtFixed(4)", SqrtFixed(4 * 65536), 2 * 65536},
      {"SqrtFixed(0)", SqrtFixed(0), 0},
      {"SqrtFixed(2)", SqrtFixed(2 * 65536), 92681},  // floor(sqrt(2) * 65536)
      {"SqrtFixed(largest)", SqrtFixed(-1), 16777215},  // 0xFFFFFFFF as unsigned
      {"HeadingX(0)", HeadingX(0), 0},
      {"HeadingY(0)", HeadingY(0), -65536},
      {"HeadingX(0x4000)", HeadingX(0x4000), 65536},
      {"HeadingY(0x8000)", HeadingY(0x8000), 65536},
      {"HeadingX(0xC000)", HeadingX(0xC000), -65536},
      {"MulFixed(1.5, -2)", MulFixed(0x18000, -0x20000), -0x30000},
      {"DivFixed(3, 2)", DivFixed(0x30000, 0x20000), 0x18000},
      {"DivFixed by 0", DivFixed(0x30000, 0), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(FixedMathTest, DistancesOfThreeFourFive) {
  // The octagonal distance overshoots; the heading-corrected one is near 5.
  Fixed approx = ApproxDistance(3 * kYard, 4 * kYard);
  // The octagonal estimate is the larger leg plus half the smaller, 4 + 1.5 = 5.5 yd, then scaled
  // by 0.9434 to about 5.19 yd.
  EXPECT_NEAR(approx / 65536.0, 5.5 * 0.9434, 0.001);
  Heading h;
  Fixed len;
  ToPolar(3 * kYard, 4 * kYard, &h, &len);
  EXPECT_NEAR(len / 65536.0, 5.0, 0.02);
  EXPECT_EQ(h, HeadingOf(3 * kYard, 4 * kYard));
  Heading h2;
  Fixed len2;
  PolarBetween(kYard, kYard, 4 * kYard, 5 * kYard, &h2, &len2);
  EXPECT_EQ(h2, h);
  EXPECT_EQ(len2, len);
}

TEST(FixedMathTest, PolarRoundTripAcrossTheQuadrants) {
  for (int deg = 0; deg < 360; deg += 15) {
    // Degrees become heading units at 65536 per turn, so 90 degrees gives 0x4000.
    Heading h = static_cast<Heading>(deg * 65536 / 360);
    Fixed x, y;
    FromPolar(h, 10 * kYard, &x, &y);
    // The 6 low bits of the heading are dropped: up to 0.35 degrees off.
    EXPECT_NEAR(x / 65536.0, 10 * std::sin(h * kPi / 32768), 0.07) << deg;
    EXPECT_NEAR(y / 65536.0, -10 * std::cos(h * kPi / 32768), 0.07) << deg;
    Heading back;
    Fixed len;
    ToPolar(x, y, &back, &len);
    // Casting the difference back to a heading wraps it, so results just either side of zero still
    // count as close.
    EXPECT_LE(AbsAngle(static_cast<Heading>(back - h)), 0x40) << deg;
    EXPECT_NEAR(len / 65536.0, 10.0, 0.05) << deg;
  }
}

TEST(FieldRandomTest, SequenceAndRange) {
  FieldRandomGlobals().Reset();
  // After a reset the first seed is 1, and each next seed is seed * 8421 + 1 kept to 16 bits: 1 *
  // 8421 + 1 = 8422.
  EXPECT_EQ(NextFieldSeed(), 1);
  EXPECT_EQ(NextFieldSeed(), 8422);
  EXPECT_EQ(NextFieldSeed(), static_cast<uint16_t>(8422u * 8421u + 1u));

  SetFieldSeed(0);
  // FieldRandom(n) advances the seed and returns it modulo n, so seed 1 gives 1 % 2 = 1.
  EXPECT_EQ(FieldRandom(2), 1);   // seed 1
  EXPECT_EQ(FieldRandom(53), 8422 % 53);
  uint16_t before = FieldRandomGlobals().fieldSeed;
  EXPECT_EQ(FieldRandom(0), 0);   // refused, seed untouched
  EXPECT_EQ(FieldRandomGlobals().fieldSeed, before);

  SetFieldSeed(0xFFFF);
  // The product is formed unsigned and cut to 16 bits, so the largest seed wraps around rather
  // than overflowing.
  EXPECT_EQ(NextFieldSeed(), static_cast<uint16_t>(0xFFFFu * 8421u + 1u));
}

}  // namespace
}  // namespace hm
