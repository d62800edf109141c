// The screens and panels the office subsystem supplies, registered with the
// screen and panel factories at start-up.
#pragma once

namespace hm {

// The start menu screen (screen 2), the game menu screen (screen 3), the
// start menu (panel 0) and the legal notice (panel 71).
void RegisterOfficeScreensAndPanels();

}  // namespace hm
