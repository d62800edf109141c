// The right-hand corner of the office strip, where the game-menu button
// stands, as the player sees it in a presented frame. Pages without a game
// menu cover the corner with a black box; the button must then be wholly
// under the box, or part of it would still show (and invite a click that
// does nothing). Pages with a game menu must show the button.
#pragma once

#include <string>

#include "host/headless/headless_host.h"
#include "office/room_strip.h"

namespace hm::test {

// The box those pages draw over the corner, both corners included.
inline constexpr int kCornerBoxLeft = 570;
inline constexpr int kCornerBoxTop = 420;
inline constexpr int kCornerBoxRight = 639;
inline constexpr int kCornerBoxBottom = 440;
// A column of bare band between the last room button and the corner: the
// band is one colour along each row, so this column gives every row's.
inline constexpr int kBareBandX = 568;

inline bool SameColour(const host::Rgb& a, const host::Rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// What is wrong with the corner of the frame, or "" when nothing is: outside
// the box the corner shows only the band, whether or not the page has a game
// menu; inside it the box is black on a page without one, and the button
// shows on a page with one.
inline std::string StripCornerFault(const host::CapturedFrame& frame, bool has_game_menu) {
  if (frame.width != 640 || frame.height != 480) return "the frame is not 640x480";
  const HotArea& menu = room_strip::kGameMenu;
  bool button_seen = false;
  for (int y = room_strip::kStripY; y < frame.height; ++y) {
    const host::Rgb band = frame.ColorAt(kBareBandX, y);
    for (int x = kCornerBoxLeft; x < frame.width; ++x) {
      const host::Rgb c = frame.ColorAt(x, y);
      const bool in_box = x <= kCornerBoxRight && y >= kCornerBoxTop && y <= kCornerBoxBottom;
      if (!in_box && !SameColour(c, band)) {
        return "the game-menu button shows outside the corner's box at " + std::to_string(x) + "," +
               std::to_string(y);
      }
      if (in_box && !has_game_menu && (c.r | c.g | c.b) != 0) {
        return "the corner's box is not black at " + std::to_string(x) + "," + std::to_string(y);
      }
      if (in_box && x >= menu.x && !SameColour(c, band)) button_seen = true;
    }
  }
  if (has_game_menu && !button_seen) return "the page has a game menu, but no button shows in its corner";
  return "";
}

}  // namespace hm::test
