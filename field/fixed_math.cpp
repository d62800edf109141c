#include "field/fixed_math.h"

namespace hm {

namespace {

// The tables are computed by the compiler from their rules with series in
// long double, so no run-time start-up and no platform maths library decide
// their values.
constexpr long double kPi = 3.14159265358979323846264338327950288L;

constexpr long double SqrtL(long double x) {
  if (x <= 0) return 0;
  long double r = x < 1 ? 1 : x;
  for (int i = 0; i < 100; ++i) r = (r + x / r) / 2;
  return r;
}

// sin and cos by Taylor series; the arguments used are within [0, pi/2].
constexpr long double SinL(long double x) {
  long double term = x, sum = x;
  for (int n = 1; n < 30; ++n) {
    term = -term * x * x / ((2 * n) * (2 * n + 1));
    sum += term;
  }
  return sum;
}
constexpr long double CosL(long double x) { return SinL(kPi / 2 - x); }

// atan for x in [0, 1]: two halvings of the angle bring the argument below
// 0.2, where the series converges fast.
constexpr long double AtanL(long double x) {
  long double scale = 1;
  for (int i = 0; i < 2; ++i) {
    x = x / (1 + SqrtL(1 + x * x));
    scale *= 2;
  }
  long double term = x, sum = x;
  for (int n = 1; n < 60; ++n) {
    term = -term * x * x;
    sum += term / (2 * n + 1);
  }
  return sum * scale;
}

constexpr long double AsinL(long double x) {
  if (x >= 1) return kPi / 2;
  // asin x = 2 atan(x / (1 + sqrt(1 - x^2))), whose argument stays within [0, 1].
  return 2 * AtanL(x / (1 + SqrtL(1 - x * x)));
}

constexpr int64_t RoundL(long double v) {
  return v >= 0 ? static_cast<int64_t>(v + 0.5L) : -static_cast<int64_t>(-v + 0.5L);
}

constexpr long double kHeadingPerRadian = 32768.0L / kPi;

constexpr std::array<int32_t, 257> MakeSine() {
  std::array<int32_t, 257> t{};
  for (int i = 0; i <= 256; ++i) t[i] = static_cast<int32_t>(RoundL(65536.0L * SinL(i * kPi / 512)));
  return t;
}
constexpr std::array<uint16_t, 257> MakeArctan() {
  std::array<uint16_t, 257> t{};
  for (int i = 0; i <= 256; ++i) t[i] = static_cast<uint16_t>(RoundL(AtanL(i / 256.0L) * kHeadingPerRadian));
  return t;
}
constexpr std::array<uint16_t, 513> MakeArcsin() {
  std::array<uint16_t, 513> t{};
  for (int i = 0; i <= 512; ++i) t[i] = static_cast<uint16_t>(RoundL(AsinL(i / 512.0L) * kHeadingPerRadian));
  return t;
}
constexpr std::array<int32_t, 129> MakeLengthCorrection() {
  std::array<int32_t, 129> t{};
  for (int i = 0; i <= 128; ++i) {
    long double a = i * 45.0L / 128 * kPi / 180;
    t[i] = static_cast<int32_t>(RoundL(65536.0L / (CosL(a) + SinL(a) / 2)));
  }
  return t;
}

constexpr std::array<int32_t, 257> kSine = MakeSine();
constexpr std::array<uint16_t, 257> kArctan = MakeArctan();
constexpr std::array<uint16_t, 513> kArcsin = MakeArcsin();
constexpr std::array<int32_t, 129> kLengthCorrection = MakeLengthCorrection();

static_assert(kSine[0] == 0 && kSine[256] == 65536);
static_assert(kArctan[0] == 0 && kArctan[256] == 8192);
static_assert(kArcsin[0] == 0 && kArcsin[512] == 16384);
static_assert(kLengthCorrection[0] == 65536 && kLengthCorrection[64] == 58765);

}  // namespace

const std::array<int32_t, 257>& SineTable() { return kSine; }
const std::array<uint16_t, 257>& ArctanTable() { return kArctan; }
const std::array<uint16_t, 513>& ArcsinTable() { return kArcsin; }
const std::array<int32_t, 129>& LengthCorrectionTable() { return kLengthCorrection; }

void ClampToField(Fixed* x, Fixed* y, Fixed margin) {
  if (*x < -kEndLineX) {
    *x = margin - kEndLineX;
  } else if (*x > kEndLineX) {
    *x = kEndLineX - margin;
  }
  if (*y < -kSidelineY) {
    *y = margin - kSidelineY;
  } else if (*y > kSidelineY) {
    *y = kSidelineY - margin;
  }
}

Fixed HeadingX(Heading h) {
  int i = (h >> 6) & 0xFF;
  if (h < 0x4000) return kSine[i];
  if (h < 0x8000) return kSine[256 - i];
  if (h < 0xC000) return -kSine[i];
  return -kSine[256 - i];
}

Fixed HeadingY(Heading h) {
  int i = (h >> 6) & 0xFF;
  if (h < 0x4000) return -kSine[256 - i];
  if (h < 0x8000) return kSine[i];
  if (h < 0xC000) return kSine[256 - i];
  return -kSine[i];
}

Heading AsinAngle(Fixed ratio) {
  if (ratio > 65536) return 0x4000;
  // Callers pass non-negative ratios; a negative one reads the first entry
  // instead of memory before the table.
  if (ratio < 0) ratio = 0;
  return kArcsin[ratio >> 7];
}

namespace {
// atan(a / b) in 64 bits, so that the negations of HeadingOf stay defined
// for the most negative component.
Heading AtanRatio64(int64_t a, int64_t b) {
  if (a == b) return 0x2000;
  // For a, b >= 0 the quotient is below 1.0 and the index within 0..255; the
  // clamp only keeps a caller's negative argument inside the table. The
  // shift is done in 64 bits: positions of more than half a yard overflow 32.
  auto entry = [](int64_t num, int64_t den) {
    int64_t i = den == 0 ? 0 : ((num << 16) / den) >> 8;
    return kArctan[i < 0 ? 0 : (i > 256 ? 256 : i)];
  };
  if (a < b) return entry(a, b);
  return static_cast<Heading>(0x4000 - entry(b, a));
}
}  // namespace

Heading AtanRatio(Fixed a, Fixed b) { return AtanRatio64(a, b); }

Heading HeadingOf(Fixed dx, Fixed dy) {
  if (dx == 0) return dy > 0 ? 0x8000 : 0;
  if (dy == 0) return dx > 0 ? 0x4000 : 0xC000;
  int64_t x = dx, y = dy;
  if (x > 0 && y < 0) return AtanRatio64(x, -y);
  if (x > 0) return static_cast<Heading>(0x8000 - AtanRatio64(x, y));
  if (y > 0) return static_cast<Heading>(AtanRatio64(-x, y) + 0x8000);
  return static_cast<Heading>(0x10000 - AtanRatio64(-x, -y));
}

namespace {
// max + min / 2 of the absolute components, in 64 bits.
int64_t OctagonalSum(Fixed dx, Fixed dy) {
  int64_t ax = dx < 0 ? -static_cast<int64_t>(dx) : dx;
  int64_t ay = dy < 0 ? -static_cast<int64_t>(dy) : dy;
  int64_t m = ax > ay ? ax : ay;
  int64_t n = ax > ay ? ay : ax;
  return m + n / 2;
}
}  // namespace

Fixed ApproxDistance(Fixed dx, Fixed dy) {
  return static_cast<Fixed>((OctagonalSum(dx, dy) * 61825) >> 16);
}

Fixed LengthWithHeading(Fixed dx, Fixed dy, Heading heading) {
  int d = (heading >> 6) & 0x7F;
  if (heading & 0x2000) d = 128 - d;
  return static_cast<Fixed>((OctagonalSum(dx, dy) * kLengthCorrection[d]) >> 16);
}

Fixed LengthWithHeadingBetween(Fixed x0, Fixed y0, Fixed x1, Fixed y1, Heading heading) {
  return LengthWithHeading(x1 - x0, y1 - y0, heading);
}

void ToPolar(Fixed dx, Fixed dy, Heading* heading, Fixed* length) {
  *heading = HeadingOf(dx, dy);
  *length = LengthWithHeading(dx, dy, *heading);
}

void PolarBetween(Fixed x0, Fixed y0, Fixed x1, Fixed y1, Heading* heading, Fixed* length) {
  ToPolar(x1 - x0, y1 - y0, heading, length);
}

void FromPolar(Heading heading, Fixed length, Fixed* x, Fixed* y) {
  int i = (heading >> 6) & 0xFF;
  Fixed a = kSine[i];
  Fixed b = kSine[256 - i];
  if (heading < 0x4000) {
    *x = MulFixed(length, a);
    *y = -MulFixed(length, b);
  } else if (heading < 0x8000) {
    *x = MulFixed(length, b);
    *y = MulFixed(length, a);
  } else if (heading < 0xC000) {
    *x = -MulFixed(length, a);
    *y = MulFixed(length, b);
  } else {
    *x = -MulFixed(length, b);
    *y = -MulFixed(length, a);
  }
}

Heading HeadingBetween(Fixed x0, Fixed y0, Fixed x1, Fixed y1) { return HeadingOf(x1 - x0, y1 - y0); }

Fixed SqrtFixed(Fixed value) {
  uint64_t v = static_cast<uint32_t>(value);
  uint64_t r = 0;
  uint64_t q = 0;
  for (int round = 0; round < 24; ++round) {
    // Pairs of bits from the top of the 48-bit value (value << 16).
    int shift = 46 - 2 * round;
    uint64_t bits = ((v << 16) >> shift) & 3;
    r = (r << 2) | bits;
    if (4 * q < r) {
      r -= 4 * q + 1;
      q = 2 * q + 1;
    } else {
      q = 2 * q;
    }
  }
  return static_cast<Fixed>(q);
}

}  // namespace hm
