// A custom league created and saved under a name in the flow's game tree,
// as the start menu's new-league path would leave it, for flows that begin
// by loading it. The league block is reset afterwards.
#pragma once

#include <cstdint>
#include <string>

#include "league/league_tables.h"
#include "tests/e2e/flow_league.h"

namespace hm::test {

inline bool CreateCustomLeague(int user_club, const std::string& name, uint32_t seed,
                               const std::string& gm_name, std::string* error) {
  const bool created = CreateFlowLeague(gm_name.c_str(), user_club, name.c_str(), seed, error);
  g_league.Reset();
  return created;
}

}  // namespace hm::test
