// The league's process-wide state: the league block that the .LGE file
// saves, whose path buffers name the files every league operation works on,
// the state the schedule's users share, and the two words the screens pass
// between them.
#pragma once

#include <cstdint>

#include "league/league_records.h"
#include "league/schedule_state.h"

namespace hm {

struct LeagueTables {
  LeagueBlock block;
  ScheduleState schedule;
  // The office room the user is in (a ScreenId); the shared screens return
  // to it, and a firing code stands in it before the fired screen.
  uint16_t return_screen_word = 0;
  // What the new-league set-up screen does when it is entered: '7' a custom
  // league, 'B' the default league, 'M' a change of season.
  uint16_t league_setup_mode = 0;

  void Reset() {
    block = LeagueBlock{};
    schedule = ScheduleState{};
    return_screen_word = 0;
    league_setup_mode = 0;
  }
};

extern LeagueTables g_league;

}  // namespace hm
