// The league's process-wide state: the league block that the .LGE file
// saves, whose path buffers name the files every league operation works on,
// the state the schedule's users share, the current season's calendar of
// events, and the mode the new-league set-up screen is entered in.
#pragma once

#include <cstdint>

#include "league/league_records.h"
#include "league/schedule_state.h"
#include "league/season_event_grid.h"

namespace hm {

struct LeagueTables {
  LeagueBlock block;
  ScheduleState schedule;
  SeasonEventGrid event_grid;
  // What the new-league set-up screen does when it is entered: '7' a custom
  // league, 'B' the default league, 'M' a change of season.
  uint16_t league_setup_mode = 0;

  void Reset() {
    block = LeagueBlock{};
    schedule = ScheduleState{};
    event_grid = SeasonEventGrid{};
    league_setup_mode = 0;
  }
};

extern LeagueTables g_league;

// Whether a league is loaded (none for an exhibition alone).
inline bool LeagueLoaded() { return g_league.block.header.league_kind != 0; }
// The user's club in the loaded league.
inline int UserClub() { return g_league.block.header.user_club; }

}  // namespace hm
