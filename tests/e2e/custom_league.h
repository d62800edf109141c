// A custom league created and saved under a name in the flow's game tree,
// as the start menu's new-league path would leave it, for flows that begin
// by loading it. The league block is reset afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "league/league_generator.h"
#include "league/league_tables.h"
#include "playbook/game_playbooks.h"

namespace hm::test {

inline bool CreateCustomLeague(int user_club, const std::string& name, uint32_t seed,
                               const std::string& gm_name, std::string* error) {
  g_league.block.header.gm_name.SetStr(gm_name);
  LeagueGenerator generator;
  generator.levels = kDefaultTeamLevels;
  NewLeagueServices services;
  services.setup_playbook = [](const std::array<uint8_t, 4>& s, std::string* why) {
    if (SetupTeamPlaybook(0, s[0], s[1], s[2], s[3])) return true;
    if (why) *why = "no playbook";
    return false;
  };
  const bool created = generator.CreateLeague(user_club, name, kCustomLeagueMode, seed, services, error);
  g_league.Reset();
  return created;
}

}  // namespace hm::test
