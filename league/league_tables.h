// The league's process-wide state: the league block that the .LGE file
// saves, whose path buffers name the files every league operation works on.
#pragma once

#include "league/league_records.h"

namespace hm {

struct LeagueTables {
  LeagueBlock block;

  void Reset() { block = LeagueBlock{}; }
};

extern LeagueTables g_league;

}  // namespace hm
