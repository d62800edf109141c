// The screens the season subsystem supplies, registered with the screen
// factory at start-up.
#pragma once

namespace hm {

// The draft (screen 4), the new-league set-up screen (screen 5) and the
// trade room (screen 28).
void RegisterSeasonScreens();

}  // namespace hm
