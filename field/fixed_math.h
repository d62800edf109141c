// Fixed-point geometry of the playing field.
//
// Every on-field quantity is an integer. Positions, distances and speeds are
// 16.16 yards (65536 = one yard, or one yard per tick); headings are 16-bit
// turns (0x10000 a full turn). A heading h points along (sin h, -cos h):
// 0 toward -y, 0x4000 toward +x, 0x8000 toward +y, 0xC000 toward -x.
//
// The field: x along it, 0 at midfield, goal lines at +-50 yd and end lines
// at +-60 yd; y across it, sidelines at +-1747600 (26 2/3 yd).
//
// Nothing here allocates or keeps state; the random generator keeps its seed
// in field_random.h.
#pragma once

#include <array>
#include <cstdint>

namespace hm {

using Fixed = int32_t;     // 16.16
using Heading = uint16_t;  // 0x10000 = one turn

inline constexpr Fixed kYard = 0x10000;
inline constexpr Fixed kEndLineX = 60 * kYard;
inline constexpr Fixed kSidelineY = 1747600;

// The 64-bit product of two 16.16 values, bits 16..47 kept.
constexpr Fixed MulFixed(Fixed a, Fixed b) {
  return static_cast<Fixed>((static_cast<int64_t>(a) * b) >> 16);
}
// (a << 16) / b in 64 bits, truncating toward zero. A zero divisor gives 0
// (no caller divides by a zero length on purpose; this keeps it defined).
constexpr Fixed DivFixed(Fixed a, Fixed b) {
  if (b == 0) return 0;
  return static_cast<Fixed>((static_cast<int64_t>(a) * 65536) / b);
}

// The four constant tables, each built from its rule at compile time.
// Sine: 257 entries, 65536 * sin(i * pi / 512).
const std::array<int32_t, 257>& SineTable();
// Arctangent: 257 entries, atan(i / 256) in heading units.
const std::array<uint16_t, 257>& ArctanTable();
// Arcsine: 513 entries, asin(i / 512) in heading units.
const std::array<uint16_t, 513>& ArcsinTable();
// Length correction: 129 entries, 65536 / (cos t + sin t / 2), t = i * 45 / 128 degrees.
const std::array<int32_t, 129>& LengthCorrectionTable();

// Pulls x and y back inside the field: a coordinate beyond an end line or a
// sideline ends `margin` inside it; coordinates on the field are left alone.
void ClampToField(Fixed* x, Fixed* y, Fixed margin);

// The size of a heading difference: a when a <= 0x8000, else 0x10000 - a.
constexpr Heading AbsAngle(Heading a) {
  return a <= 0x8000 ? a : static_cast<Heading>(0x10000 - a);
}
constexpr int32_t AbsValue(int32_t v) { return v < 0 ? -v : v; }

// sin h and -cos h of a heading from the quarter-wave table (the 6 low bits
// of the heading are dropped).
Fixed HeadingX(Heading h);
Fixed HeadingY(Heading h);

// asin of a non-negative 16.16 ratio; ratios above 1.0 give 0x4000.
Heading AsinAngle(Fixed ratio);
// atan(a / b) for a, b >= 0.
Heading AtanRatio(Fixed a, Fixed b);
// The heading of the vector (dx, dy); (0, 0) gives 0.
Heading HeadingOf(Fixed dx, Fixed dy);

// Octagonal length: (max + min / 2) * 0.9434.
Fixed ApproxDistance(Fixed dx, Fixed dy);
// The length of (dx, dy) when its heading is already known, corrected by
// the angle from the nearest axis.
Fixed LengthWithHeading(Fixed dx, Fixed dy, Heading heading);
Fixed LengthWithHeadingBetween(Fixed x0, Fixed y0, Fixed x1, Fixed y1, Heading heading);

void ToPolar(Fixed dx, Fixed dy, Heading* heading, Fixed* length);
void PolarBetween(Fixed x0, Fixed y0, Fixed x1, Fixed y1, Heading* heading, Fixed* length);
void FromPolar(Heading heading, Fixed length, Fixed* x, Fixed* y);
Heading HeadingBetween(Fixed x0, Fixed y0, Fixed x1, Fixed y1);

// Forms that take anything with posX and posY (the on-field records).
template <typename A, typename B>
Fixed DistanceBetween(const A& a, const B& b) {
  return ApproxDistance(b.posX - a.posX, b.posY - a.posY);
}
template <typename A>
Heading HeadingToPoint(const A& a, Fixed x, Fixed y) {
  return HeadingOf(x - a.posX, y - a.posY);
}

// floor(sqrt(value * 65536)): the 16.16 root of a 16.16 value, by the bitwise
// method over 24 pairs of bits. The value is taken as unsigned.
Fixed SqrtFixed(Fixed value);

}  // namespace hm
