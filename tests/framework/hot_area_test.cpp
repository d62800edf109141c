/*
 * Checks the hit tests behind hot areas. PointInRect takes two inclusive corners. FindHotArea and
 * FindHotButton scan a table whose third and fourth fields reach that far past the corner,
 * inclusively, and return the highest index that holds the point. Index 0 holds the whole screen
 * and is also the result when nothing else is hit, when the count is 0 and when the table is null.
 */
#include "framework/hot_area.h"

#include <gtest/gtest.h>

namespace hm {
namespace {

TEST(HotAreaTest, PointInRectHoldsBothEdges) {
  struct Case {
    int16_t x1, y1, x2, y2, px, py;
    bool inside;
  };
  // Corners count as inside. A point one past either far edge, or one before the near edge, is
  // outside.
  const Case cases[] = {
      {0, 0, 10, 10, 0, 0, true},   {0, 0, 10, 10, 10, 10, true}, {0, 0, 10, 10, 11, 5, false},
      {0, 0, 10, 10, 5, 11, false}, {0, 0, 10, 10, -1, 5, false}, {-5, -5, 5, 5, -5, 0, true},
      {10, 0, 0, 10, 5, 5, false},  // edges the wrong way round hold nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PointInRect(c.x1, c.y1, c.x2, c.y2, c.px, c.py), c.inside)
        << c.px << "," << c.py << " in " << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
  }
}

TEST(HotAreaTest, TheHighestAreaHoldingThePointWinsAndTheScreenIsNeverHit) {
  const HotArea table[] = {
      {0, 0, 640, 480},    // the whole screen
      {10, 10, 20, 20},    // 21 x 21 pixels
      {25, 25, 20, 20},    // overlaps the one before it
      {100, 100, 0, 0},    // one pixel
      {32760, 0, 20, 10},  // its right edge wraps in 16 bits: never hit
  };
  struct Case {
    int16_t x, y;
    int index;
  };
  // For {31, 10}, area 1 spans x 10 to 30, because 10 + 20 is inclusive. Only the screen then
  // holds the point, so 0 comes back.
  const Case cases[] = {
      {10, 10, 1},   {30, 30, 2},   {30, 10, 1},   {31, 10, 0}, {25, 24, 1},
      {100, 100, 3}, {101, 100, 0}, {500, 400, 0}, {0, 0, 0},   {32765, 5, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindHotArea(table, 5, c.x, c.y), c.index) << c.x << "," << c.y;
    EXPECT_EQ(FindHotArea(table, 1, c.x, c.y), 0);
  }
  EXPECT_EQ(FindHotArea(table, 0, 10, 10), 0);
  EXPECT_EQ(FindHotArea(nullptr, 5, 10, 10), 0);

  const ResourceRef up{}, down{};
  const HotButton buttons[] = {
      {{0, 0, 640, 480}},
      {{10, 10, 20, 20}, &up, &down},
      {{25, 25, 20, 20}, &up, nullptr},
  };
  EXPECT_EQ(FindHotButton(buttons, 3, 30, 30), 2);
  EXPECT_EQ(FindHotButton(buttons, 3, 12, 12), 1);
  EXPECT_EQ(FindHotButton(buttons, 3, 300, 300), 0);
}

}  // namespace
}  // namespace hm
