// What the flows hold of a player card in the frame the player sees: its
// writing reads on its paper, and the cover over a stock face's pick is the
// paper's own colour, in the palette presented with the card.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>

#include "host/headless/headless_host.h"
#include "tests/framework/contrast.h"

namespace hm::test {

// The contrast of two colours as the legibility of text is measured.
inline double CardContrast(const host::Rgb& a, const host::Rgb& b) {
  return ContrastOfLuminances(RelativeLuminance(a.r, a.g, a.b), RelativeLuminance(b.r, b.g, b.b));
}

// The card inside (x, y, w, h) writes with `ink` (its text colour + 1) on
// paper, the colour most of its rectangle shows: the ink is there and reads
// at 4.5:1 or better, and `cover` (the patch over a stock face's pick, 0
// none) shows as the paper.
inline void ExpectCardReadsOnItsPaper(const host::CapturedFrame& frame, int x, int y, int w, int h, uint8_t ink,
                                      uint8_t cover) {
  std::map<uint8_t, int> count;
  for (int py = y; py < y + h; ++py) {
    for (int px = x; px < x + w; ++px) ++count[frame.At(px, py)];
  }
  const uint8_t paper =
      std::max_element(count.begin(), count.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  EXPECT_GT(count[ink], 0) << "no writing in colour " << int(ink) << " on the card";
  EXPECT_GE(CardContrast(frame.palette[ink], frame.palette[paper]), 4.5)
      << "the card's writing (" << int(ink) << ") on its paper (" << int(paper) << ")";
  if (cover != 0) {
    const host::Rgb p = frame.palette[paper], c = frame.palette[cover];
    EXPECT_TRUE(p.r == c.r && p.g == c.g && p.b == c.b)
        << "the cover over a stock face's pick (" << int(cover) << ") is not the paper (" << int(paper) << ")";
  }
}

}  // namespace hm::test
