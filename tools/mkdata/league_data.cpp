/*
 * Writes the shipped league data under game/data. BuildExhibitionTeams runs LeagueGenerator at the
 * default team levels with kExhibitionSeed over the generated default rosters. WriteLeagueData
 * encodes the club names and surnames, writes the roster text, stores the TeamFile's raw bytes,
 * and writes two zero-filled statistics files of their fixed sizes.
 */
#include "tools/mkdata/league_data.h"

#include <memory>
#include <vector>

#include "framework/atomic_file.h"
#include "league/club_identities.h"
#include "league/league_generator.h"
#include "league/person_name.h"
#include "league/schedule.h"
#include "league/shipped_data.h"
#include "league/surname_table.h"
#include "tools/mkdata/default_rosters.h"

namespace hm {

namespace fs = std::filesystem;

bool BuildExhibitionTeams(TeamFile& out, std::string* error) {
  LeagueGenerator generator;
  generator.levels = kDefaultTeamLevels;
  SurnameList no_names;  // every player of a default league is named by the roster text
  return generator.BuildTeamFile(true, kExhibitionSeed, BuildDefaultRosters(), no_names, out, error);
}

bool WriteLeagueData(const fs::path& root, std::string* error) {
  auto write = [&](std::string_view path, std::span<const uint8_t> bytes) {
    return WriteFileAtomic(root / path, bytes, error);
  };
  // The teams are built before any file is written, so a generator failure leaves game/data
  // untouched.
  auto teams = std::make_unique<TeamFile>();
  if (!BuildExhibitionTeams(*teams, error)) return false;
  const std::vector<uint8_t> no_team_stats(kTeamStatsFileSize, 0);
  const std::vector<uint8_t> no_player_stats(kPlayerStatsFileSize, 0);
  // The files are written in this order, and the first failed write ends the chain; files already
  // written stay on disk.
  return write(kClubNameFile, EncodeClubNameFile(ShippedClubs())) &&
         write(kSurnameFile, EncodeSurnameFile(ShippedSurnames())) &&
         WriteDefaultRosterText(root, error) &&
         write(kExhibitionTeamFile, {reinterpret_cast<const uint8_t*>(teams.get()), sizeof(TeamFile)}) &&
         write(kExhibitionTeamStatsFile, no_team_stats) &&
         write(kExhibitionPlayerStatsFile, no_player_stats);
}

}  // namespace hm
