/*
 * Lists the league data files the program ships, each with a size limit and a check that returns
 * an empty string when the bytes pass. Registers them with the start-up data check.
 */
#include "league/shipped_data.h"

#include <array>

#include "framework/bytes.h"
#include "framework/data_check.h"
#include "league/club_identities.h"
#include "league/league_records.h"
#include "league/league_set_check.h"
#include "league/person_name.h"
#include "league/roster_text.h"
#include "league/schedule.h"
#include "league/schedule_file.h"
#include "league/surname_table.h"

namespace hm {

namespace {

// The parsed template is thrown away, and only the reason for a failed parse is kept.
std::string CheckScheduleTemplate(std::span<const uint8_t> bytes) {
  ScheduleTemplate t;
  std::string why;
  return ParseScheduleTemplate(bytes, t, &why) ? std::string() : why;
}

// Each entry pairs a game path, the largest size read and its check. The array's size of 7 must
// match the entries.
const std::array<ShippedLeagueFile, 7> kShippedLeagueFiles = {{
    {kClubNameFile, kShippedTextLimit, CheckClubNameFile},
    {kSurnameFile, kShippedTextLimit, CheckSurnameFile},
    {kRosterTextFile, kMaxRosterTextSize, CheckRosterText},
    {kScheduleTemplateFile, kShippedTextLimit, CheckScheduleTemplate},
    {kExhibitionTeamFile, kTeamFileSize, CheckExhibitionTeamFile},
    {kExhibitionTeamStatsFile, kTeamStatsFileSize, CheckTeamStatsFile},
    {kExhibitionPlayerStatsFile, kPlayerStatsFileSize, CheckPlayerStatsFile},
}};

}  // namespace

// Uses the league team-file check unchanged.
std::string CheckExhibitionTeamFile(std::span<const uint8_t> bytes) { return CheckTeamFile(bytes); }

std::span<const ShippedLeagueFile> ShippedLeagueFiles() { return kShippedLeagueFiles; }

void RegisterLeagueDataFiles() {
  for (const ShippedLeagueFile& f : kShippedLeagueFiles) {
    // Each registration gets its own std::string copy of the path.
    RegisterDataFile({std::string(f.path), f.max_size, f.check});
  }
}

}  // namespace hm
