/*
 * One template walks either kind of table; only the element type differs.
 */
#include "framework/hot_area.h"

namespace hm {

namespace {

template <typename Area>
int FindIn(const Area* table, int count, int16_t x, int16_t y) {
  if (table == nullptr) return 0;
  // Walking down lets the later of two overlapping areas win; stopping above 0 skips entry 0, so a
  // count of 1 or less returns 0.
  for (int i = count - 1; i >= 1; --i) {
    const Area& a = table[i];
    if (PointInRect(a.x, a.y, int16_t(a.x + a.width), int16_t(a.y + a.height), x, y)) return i;
  }
  return 0;
}

}  // namespace

bool PointInRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t px, int16_t py) {
  return x1 <= px && px <= x2 && y1 <= py && py <= y2;
}

int FindHotArea(const HotArea* table, int count, int16_t x, int16_t y) {
  return FindIn(table, count, x, y);
}

int FindHotButton(const HotButton* table, int count, int16_t x, int16_t y) {
  return FindIn(table, count, x, y);
}

}  // namespace hm
