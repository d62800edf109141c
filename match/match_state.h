// The game in progress and the game options live with the on-field rules,
// which read and write them; this header keeps the match side's include path.
#pragma once

#include "field/match_state.h"
