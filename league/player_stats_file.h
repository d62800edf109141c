// The league's individual statistics file (.IND) made afresh for a new
// season: one 104-byte record per roster slot of every club, all zero except
// the first byte, the jersey number of the player in that slot (255 for an
// empty slot). The match fills in names and counters as games are played.
#pragma once

#include <string>

namespace hm {

// Rewrites the file named by the .IND path buffer from the team file named
// by the .TMS buffer. False, with the old file left whole, when the team file
// cannot be read or the new file cannot be written.
bool CreatePlayerStatsFile(std::string* error = nullptr);

}  // namespace hm
