// The league's process-wide state: the league block that the .LGE file
// saves, whose path buffers name the files every league operation works on,
// the state the schedule's users share, and the current season's calendar
// of events.
#pragma once

#include "league/league_records.h"
#include "league/schedule_state.h"
#include "league/season_event_grid.h"

namespace hm {

struct LeagueTables {
  LeagueBlock block;
  ScheduleState schedule;
  SeasonEventGrid event_grid;

  void Reset() {
    block = LeagueBlock{};
    schedule = ScheduleState{};
    event_grid = SeasonEventGrid{};
  }
};

extern LeagueTables g_league;

}  // namespace hm
