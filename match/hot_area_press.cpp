/*
 * Follows one press and release on a page's hot areas, from the cursor position and the held
 * buttons, and marks the pressed area's flag while a button is held.
 */
#include "match/hot_area_press.h"

#include <cstdint>

#include "framework/application.h"
#include "framework/display.h"
#include "framework/input_manager.h"

namespace hm {

int HotAreaPress::Update(HotArea* areas, int count) {
  if (g_display == nullptr) return kNone;
  hovered = FindHotArea(areas, count, static_cast<int16_t>(g_display->GetCursorX()),
                        static_cast<int16_t>(g_display->GetCursorY()));
  const InputState input = ApplicationBase::InputRecord(2);
  if (const int held = input.Held(InputState::kLeft | InputState::kRight); held != 0) {
    // Only the first frame of a press sets buttons. The release returns the area under the cursor
    // then, which can differ from where the press began.
    if (!pressed) buttons = held;
    pressed = true;
    areas[hovered].flag = 1;
    pressedArea = hovered;
    return kNone;
  }
  if (!pressed) return kNone;
  pressed = false;
  areas[pressedArea].flag = 0;
  return hovered;
}

}  // namespace hm
