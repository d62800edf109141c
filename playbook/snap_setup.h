// One whole snap set-up: both sides placed for their calls and every
// player's script loaded into his PlayAssignment record, in the order the
// match, the simulated game and the audible need it.
#pragma once

#include "playbook/team_playbook.h"

namespace hm {

// Every defender's script for a defensive play against the offence's set
// and formation (the assignments picked once, with play 105's
// re-assignment), into the defence's records: route word 3598, read
// position 0.
void LoadDefenderScripts(int defensePlay, int offenseSetWord, int offenseFormation);
// Every offensive player's script from the adjusted header copy into the
// offence's records.
void LoadOffenseScripts();

// Places the offence for its call, reads and adjusts the play's header,
// sets up the defence for its call against it, loads all 22 scripts and
// numbers the receivers. A call whose play does not exist changes nothing
// (the last snap's set-up stays whole) and gives false. The indexes of the
// play tables must have been built.
bool SetUpSnap(const PlayCall& offense, const PlayCall& defense);
// The same for the two sides' current calls, the side in possession on
// offence.
bool SetUpSnap(int possessionSide);

}  // namespace hm
