// Everything the game registers before it starts: each subsystem's art
// types, screens and panels, and the data files start-up checks. The program
// calls it once; the start-up benchmark runs the same game.
#pragma once

namespace hm {

void RegisterGame();

}  // namespace hm
