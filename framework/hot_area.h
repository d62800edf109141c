// Hit areas: the mouse-sensitive rectangles of the panels, kept in static
// tables. Entry 0 of every table is the whole screen (0, 0, 640, 480) and is
// never hit, so index 0 means "outside every area". Each frame a panel looks
// up the cursor in its table and acts on the index it gets.
#pragma once

#include <cstdint>

#include "framework/resource_ref.h"

namespace hm {

struct HotArea {
  int16_t x = 0;  // left edge, back-buffer pixels
  int16_t y = 0;  // top edge
  int16_t width = 0;
  int16_t height = 0;
  uint8_t flag = 0;
  const char* caption = "";
};

// A hit area with the pictures of its button (either may be null).
struct HotButton : HotArea {
  const ResourceRef* normal = nullptr;
  const ResourceRef* highlighted = nullptr;
};

// x1 <= px <= x2 and y1 <= py <= y2: both edges belong to the rectangle.
bool PointInRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t px, int16_t py);

// The highest index from count - 1 down to 1 whose area holds (x, y), the
// right and bottom edges (x + width, y + height, summed in 16 bits)
// included, so the later of two overlapping areas wins; 0 when none does.
int FindHotArea(const HotArea* table, int count, int16_t x, int16_t y);
int FindHotButton(const HotButton* table, int count, int16_t x, int16_t y);

}  // namespace hm
