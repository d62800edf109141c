// What every screen that shows one page needs: the page shown and let go,
// and the room the user is in (where the computer pages go back to, and
// where the season logic keeps a firing code before the fired story).
#pragma once

#include <cstdint>

#include "framework/panel.h"
#include "framework/screen.h"

namespace hm {

// The room the user is in (ReturnScreen): the computer pages go back to
// it, the location music and the pages' navigation bar follow it. The
// season logic stores a firing code in it before the fired screen.
uint16_t ReturnScreen();
void SetReturnScreen(uint16_t screen);

namespace firing_code {
inline constexpr uint16_t kMoney = 250;
inline constexpr uint16_t kCoachingStaff = 251;
inline constexpr uint16_t kRosterTooSmall = 252;
inline constexpr uint16_t kFirst = 250;
}  // namespace firing_code

inline bool HoldsFiringCode(uint16_t word) { return word >= firing_code::kFirst; }

// Creates the page, attaches it to the block and shows its palette; a page
// that cannot be made leaves the screen without one (null).
Panel* ShowScreenPage(PanelId id, Actor* block);
// Blacks out (unless told not to), deletes the page and frees the art.
void LeaveScreenPage(Panel*& page, bool black_out = true);

}  // namespace hm
