// The screens and panels the match subsystem supplies, registered with the
// factories at start-up.
#pragma once

namespace hm {

// The pre-game screen (15) with its skybox page (18), the simulated-game
// screen (50) and its box score page (61); and the offence's audible.
void RegisterMatchScreens();

}  // namespace hm
