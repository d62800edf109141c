#include "league/shipped_data.h"

#include <array>
#include <bitset>

#include "framework/bytes.h"
#include "framework/data_check.h"
#include "league/club_identities.h"
#include "league/league_records.h"
#include "league/person_name.h"
#include "league/roster_text.h"
#include "league/schedule.h"
#include "league/schedule_file.h"
#include "league/surname_table.h"

namespace hm {

namespace {

std::string SizeMismatch(size_t size, size_t expected) {
  return "is " + std::to_string(size) + " bytes, expected " + std::to_string(expected);
}

std::string CheckTeamStats(std::span<const uint8_t> bytes) {
  return bytes.size() == kTeamStatsFileSize ? std::string() : SizeMismatch(bytes.size(), kTeamStatsFileSize);
}

std::string CheckPlayerStats(std::span<const uint8_t> bytes) {
  return bytes.size() == kPlayerStatsFileSize ? std::string()
                                              : SizeMismatch(bytes.size(), kPlayerStatsFileSize);
}

std::string CheckScheduleTemplate(std::span<const uint8_t> bytes) {
  ScheduleTemplate t;
  std::string why;
  return ParseScheduleTemplate(bytes, t, &why) ? std::string() : why;
}

constexpr size_t kSmallFileLimit = 64 * 1024;

const std::array<ShippedLeagueFile, 7> kShippedLeagueFiles = {{
    {kClubNameFile, kSmallFileLimit, CheckClubNameFile},
    {kSurnameFile, kSmallFileLimit, CheckSurnameFile},
    {kRosterTextFile, kMaxRosterTextSize, CheckRosterText},
    {kScheduleTemplateFile, kSmallFileLimit, CheckScheduleTemplate},
    {kExhibitionTeamFile, kTeamFileSize, CheckExhibitionTeamFile},
    {kExhibitionTeamStatsFile, kTeamStatsFileSize, CheckTeamStats},
    {kExhibitionPlayerStatsFile, kPlayerStatsFileSize, CheckPlayerStats},
}};

}  // namespace

std::string CheckExhibitionTeamFile(std::span<const uint8_t> bytes) {
  if (bytes.size() != kTeamFileSize) return SizeMismatch(bytes.size(), kTeamFileSize);
  for (int club = 0; club < kClubCount; ++club) {
    TeamRecord team;
    ReadRecord(bytes, static_cast<size_t>(club) * sizeof(TeamRecord), team);
    std::string where = "club " + std::to_string(club) + ": ";
    std::bitset<100> worn;
    for (int slot = 0; slot < kRosterSlots; ++slot) {
      const PlayerRecord& p = team.players[slot];
      if (p.IsEmpty()) continue;
      std::string who = where + "slot " + std::to_string(slot) + ": ";
      if (p.Group() >= kPositionGroups) return who + "position code " + std::to_string(p.pos) + " names no group";
      if (p.num > 99) return who + "jersey number " + std::to_string(p.num) + " above 99";
      if (worn.test(p.num)) return who + "jersey number " + std::to_string(p.num) + " is worn twice";
      worn.set(p.num);
      for (uint8_t r : p.ratings) {
        if (r > 100) return who + "a rating of " + std::to_string(r) + " above 100";
      }
    }
  }
  return {};
}

std::span<const ShippedLeagueFile> ShippedLeagueFiles() { return kShippedLeagueFiles; }

void RegisterLeagueDataFiles() {
  for (const ShippedLeagueFile& f : kShippedLeagueFiles) {
    RegisterDataFile({std::string(f.path), f.max_size, f.check});
  }
}

}  // namespace hm
