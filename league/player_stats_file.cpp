/*
 * Builds the whole statistics image in memory from the team file and writes it with one call, so a
 * failed team-file read returns before the statistics file is touched.
 */
#include "league/player_stats_file.h"

#include <memory>
#include <vector>

#include "league/league_records.h"
#include "league/league_tables.h"
#include "league/record_file.h"

namespace hm {

bool CreatePlayerStatsFile(std::string* error) {
  std::string ind = g_league.block.Path(LeaguePath::kInd);
  if (ind.empty()) {
    if (error) *error = "no statistics file is set";
    return false;
  }
  const NewRecord<TeamFile> teams = ReadNewLeagueFile<TeamFile>(g_league.block.Path(LeaguePath::kTms), error);
  if (!teams) return false;

  std::vector<uint8_t> stats(kPlayerStatsFileSize, 0);
  for (int club = 0; club < kClubCount; ++club) {
    for (int slot = 0; slot < kRosterSlots; ++slot) {
      const PlayerRecord& p = (*teams)[club].players[slot];
      // Records run club by club, then slot by slot; only each record's first byte is set.
      size_t record = static_cast<size_t>(club * kRosterSlots + slot) * kPlayerSeasonStatsSize;
      stats[record] = p.IsEmpty() ? kEmptySlot : p.num;
    }
  }
  return WriteWholeFile(ind, stats, error);
}

}  // namespace hm
