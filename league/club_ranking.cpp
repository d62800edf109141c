/*
 * Ranks a new league by roster worth. RankNewLeague pairs each club index with its RosterValue,
 * sorts the table with SortTeamRankScores, and passes it to WriteGMRanks. WriteGMRanks writes each
 * entry's place into the general-manager record of the club that entry names. RosterValue marks
 * every position code that either coach's style needs, then adds up the position values of the
 * filled slots whose code is marked.
 */
#include "league/club_ranking.h"

#include <array>

#include "league/style_needs.h"

namespace hm {

uint32_t RosterValue(const TeamRecord& team) {
  // Any uint8_t position code can index this array. Marking places here, instead of summing per
  // style, means a place both coaches need still counts each player only once.
  std::array<bool, 256> needed{};
  // A style or philosophy outside its needs table adds no places.
  if (team.offense_coach.style < kOffenceStyleNeeds.size()) {
    for (uint8_t place : kOffenceStyleNeeds[team.offense_coach.style]) needed[place] = true;
  }
  if (team.defense_coach.philosophy < kDefenceStyleNeeds.size()) {
    for (uint8_t place : kDefenceStyleNeeds[team.defense_coach.philosophy]) needed[place] = true;
  }
  uint32_t value = 0;
  for (const PlayerRecord& p : team.players) {
    if (p.IsEmpty()) continue;
    if (needed[p.pos]) value += PlayerPositionValue(p);
  }
  return value;
}

void WriteGMRanks(std::span<const TeamRankEntry, kClubCount> sorted, GMFile& managers,
                  bool season_start) {
  for (int place = 0; place < kClubCount; ++place) {
    uint8_t club = sorted[static_cast<size_t>(place)].club;
    // An entry whose club index is out of range is skipped, so no manager's rank changes for it.
    if (club >= kClubCount) continue;
    GMRecord& gm = managers[club];
    gm.rank = static_cast<uint8_t>(place);
    if (season_start) gm.start_rank = static_cast<uint8_t>(place);
  }
}

void RankNewLeague(const TeamFile& teams, GMFile& managers) {
  std::array<TeamRankEntry, kClubCount> table{};
  for (int club = 0; club < kClubCount; ++club) {
    table[static_cast<size_t>(club)].club = static_cast<uint8_t>(club);
    table[static_cast<size_t>(club)].score = RosterValue(teams[static_cast<size_t>(club)]);
  }
  SortTeamRankScores(table);
  WriteGMRanks(table, managers, true);
}

}  // namespace hm
