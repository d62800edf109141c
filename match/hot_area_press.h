// A mouse click on a page's hot areas: while either button is held the area
// under the cursor is marked pressed; the release reports the area the
// cursor is over then.
#pragma once

#include "framework/hot_area.h"

namespace hm {

struct HotAreaPress {
  static constexpr int kNone = -1;

  // Finds the hovered area and follows the buttons; the area released over
  // this frame (0 for none of the page's areas), or kNone while nothing is
  // released. Without a display nothing happens.
  int Update(HotArea* areas, int count);

  int hovered = 0;
  int pressedArea = 0;
  bool pressed = false;
  // The buttons held at the press (InputState::kLeft, kRight).
  int buttons = 0;
};

}  // namespace hm
