// The ranking of the thirty clubs that the general managers' ranks come
// from: a club scores by its results and by the worth of the players its
// coaches' styles need, and the general manager of the best club ranks 0.
#pragma once

#include <cstdint>
#include <span>

#include "league/league_records.h"
#include "league/player_valuation.h"

namespace hm {

// The worth of a club's roster to its coaches: the position values of its
// players in all 80 slots (a cut leaves gaps), whose position
// code is one of the places the offensive style and the defensive
// philosophy need (each player counted once).
uint32_t RosterValue(const TeamRecord& team);

// Writes each club's place in the sorted table (0 the best) into its
// general manager's current rank, and into his start rank too when
// `season_start` is set.
void WriteGMRanks(std::span<const TeamRankEntry, kClubCount> sorted, GMFile& managers,
                  bool season_start);

// A new league's ranks: no game has been played, so roster value alone
// scores a club; the league starts now, so both ranks are written.
void RankNewLeague(const TeamFile& teams, GMFile& managers);

}  // namespace hm
