// The end of a run on a league made in a temporary folder of its own (the
// check tools, the benchmarks): the process-wide league, match and playbook
// state as a fresh program has them, the game root back at the working
// folder, and the folder removed.
#pragma once

#include <filesystem>

#include "framework/game_path.h"
#include "league/league_tables.h"
#include "match/game_statistics.h"
#include "match/match_state.h"
#include "playbook/game_playbooks.h"
#include "playbook/play_setup.h"

namespace hm {

inline void ForgetTemporaryLeague(const std::filesystem::path& root) {
  SetClubNicknameSource(nullptr);
  SetGameRoot(".");
  g_league.Reset();
  Match().Reset();
  GameStats().Reset();
  Playbooks().Reset();
  std::filesystem::remove_all(root);
}

}  // namespace hm
