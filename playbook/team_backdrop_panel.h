// The page base of the general manager's computer pages and the play pages:
// the user's club's backdrop picture (or the play-selection chalkboard),
// with the club's colours laid into the shared palette.
#pragma once

#include <cstdint>

#include "framework/picture_panel.h"
#include "framework/resource_ref.h"

namespace hm {

// Backdrop indexes: 0-29 a club's backdrop, 30 the chalkboard.
inline constexpr int kChalkboardBackdrop = 30;

// The palette entries a club's backdrop brings: 0, 8-15 and 32-79.
inline constexpr int kClubColourFirst = 32;
inline constexpr int kClubColourLast = 79;
inline constexpr int kCursorColourFirst = 8;
inline constexpr int kCursorColourLast = 15;
bool IsClubBackdropEntry(int index);

class TeamBackdropPanel : public PicturePanel {
 public:
  // Loads `palette` (when given) into the display's target palette, then,
  // for a club index below 30, overlays that club's colours.
  TeamBackdropPanel(int backdrop, const ResourceRef* palette);

  // The picture of a backdrop index and, for a club, its palette; null for
  // an index without one.
  static const ResourceRef* BackdropPicture(int backdrop);
  static const ResourceRef* BackdropPalette(int backdrop);
  // Entries 0, 8-15 and 32-79 of the club's palette into the fader's
  // current palette (first made a copy of its target), then the target
  // made a copy of the current one, sent at the next present.
  static void OverlayClubColours(int club);
};

}  // namespace hm
