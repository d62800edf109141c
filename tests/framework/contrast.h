// The contrast of two colours as legibility is measured: relative luminance
// of sRGB colours, and the ratio (lighter + 0.05) / (darker + 0.05), from
// 1:1 to 21:1. The art tests and the flows hold words to it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace hm::test {

inline double RelativeLuminance(uint8_t r, uint8_t g, uint8_t b) {
  auto linear = [](uint8_t v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

// Of a palette entry: red, green and blue from the high byte down.
inline double EntryLuminance(uint32_t entry) {
  return RelativeLuminance(uint8_t(entry >> 24), uint8_t(entry >> 16), uint8_t(entry >> 8));
}

inline double ContrastOfLuminances(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

inline double EntryContrast(uint32_t a, uint32_t b) {
  return ContrastOfLuminances(EntryLuminance(a), EntryLuminance(b));
}

}  // namespace hm::test
