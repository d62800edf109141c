// A custom league made for a flow: created with the default club levels
// and a fixed seed, the user's playbook set up as the set-up screen does.
// The league is left loaded; the flow changes what it needs and saves it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "league/league_generator.h"
#include "league/league_tables.h"
#include "playbook/game_playbooks.h"

namespace hm {

inline bool CreateFlowLeague(const char* gm_name, int user_club, const char* league, uint32_t seed,
                             std::string* error) {
  g_league.block.header.gm_name.SetStr(gm_name);
  LeagueGenerator generator;
  generator.levels = kDefaultTeamLevels;
  NewLeagueServices services;
  services.setup_playbook = [](const std::array<uint8_t, 4>& s, std::string*) {
    return SetupTeamPlaybook(0, s[0], s[1], s[2], s[3]);
  };
  return generator.CreateLeague(user_club, league, kCustomLeagueMode, seed, services, error);
}

}  // namespace hm
