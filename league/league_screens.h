// The screens the league subsystem supplies, registered with the screen
// factory at start-up.
#pragma once

namespace hm {

// The start menu (screen 2).
void RegisterLeagueScreens();

}  // namespace hm
