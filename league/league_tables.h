// The league's process-wide state: the league block that the .LGE file
// saves, whose path buffers name the files every league operation works on,
// and the state the schedule's users share.
#pragma once

#include "league/league_records.h"
#include "league/schedule_state.h"

namespace hm {

struct LeagueTables {
  LeagueBlock block;
  ScheduleState schedule;

  void Reset() {
    block = LeagueBlock{};
    schedule = ScheduleState{};
  }
};

extern LeagueTables g_league;

}  // namespace hm
