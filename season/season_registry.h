// The screens the season subsystem supplies, registered with the screen
// factory at start-up.
#pragma once

namespace hm {

// The draft (screen 4) and the new-league set-up screen (screen 5).
void RegisterSeasonScreens();

}  // namespace hm
