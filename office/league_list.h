// The saved leagues as the menus list them.
#pragma once

#include <string>
#include <vector>

namespace hm {

// ListLeagues in name order, without regard to case (the folder lists its
// files in no useful order).
std::vector<std::string> SortedLeagueNames();

}  // namespace hm
