// The saved leagues as the menus list and load them.
#pragma once

#include <string>
#include <vector>

namespace hm {

// ListLeagues in name order, without regard to case (the folder lists its
// files in no useful order).
std::vector<std::string> SortedLeagueNames();

// What both menus do once a league is loaded: the calendar's day work and
// season close of the league before are forgotten, and so is any game of it
// under way, so that the loaded league's next game day is introduced and
// the user's side in it chosen afresh.
void StartLoadedLeague();

}  // namespace hm
