#include "league/league_set_check.h"

#include <vector>

#include "league/league_records.h"
#include "league/schedule_file.h"
#include "league/season_event_grid.h"

namespace hm {

namespace {

bool CheckFail(std::string* error, const std::string& where, const std::string& what) {
  if (error) *error = where + ": " + what;
  return false;
}

std::string Num(int n) { return std::to_string(n); }

struct HeaderRange {
  const char* field;
  int value;
  int low;
  int high;
};

bool CheckHeader(std::span<const uint8_t> bytes, const std::string& where, std::string* error) {
  LeagueHeader h;
  if (!ReadRecord(bytes, 0, h)) return CheckFail(error, where, "too short for a league header");
  const HeaderRange ranges[] = {
      {"league kind", h.league_kind, 1, 2},
      {"user's club", h.user_club, 0, kClubCount - 1},
      {"month", h.month, 0, kSeasonMonths - 1},
      {"day", h.day, 0, 30},
      {"weekday", h.weekday, 0, 6},
      {"hour", h.hour, 0, 23},
      {"minute", h.minute, 0, 59},
      {"second", h.second, 0, 59},
  };
  for (const HeaderRange& r : ranges) {
    if (r.value < r.low || r.value > r.high) {
      return CheckFail(error, where, "the header's " + std::string(r.field) + " is " + Num(r.value) +
                                    ", not " + Num(r.low) + " to " + Num(r.high));
    }
  }
  return true;
}

// Every slot holds a player of one of the position groups, or is empty.
bool CheckPlayers(std::span<const PlayerRecord> players, const char* holder, int per_holder,
                  const std::string& where, std::string* error) {
  for (size_t i = 0; i < players.size(); ++i) {
    const PlayerRecord& p = players[i];
    if (p.pos == kEmptySlot || p.Group() < kPositionGroups) continue;
    std::string at = per_holder > 0 ? std::string(holder) + " " + Num(int(i) / per_holder) +
                                          ", slot " + Num(int(i) % per_holder)
                                    : std::string(holder) + " " + Num(int(i));
    return CheckFail(error, where, at + " holds position code " + Num(p.pos) + ", which is no position");
  }
  return true;
}

}  // namespace

bool CheckLeagueSetFile(std::string_view extension, std::span<const uint8_t> bytes,
                        const std::string& where, std::string* error) {
  if (extension == "LGE") return CheckHeader(bytes, where, error);
  if (extension == "SCH") {
    ScheduleHeader header;
    std::vector<uint8_t> body;
    ScheduleIndex index;
    return ParseScheduleFile(bytes, where, header, body, index, error);
  }
  if (extension == "TMS" && bytes.size() == sizeof(TeamFile)) {
    std::vector<PlayerRecord> players;
    players.reserve(size_t(kClubCount) * kRosterSlots);
    for (int club = 0; club < kClubCount; ++club) {
      TeamRecord team;
      ReadRecord(bytes, size_t(club) * sizeof(TeamRecord), team);
      players.insert(players.end(), std::begin(team.players), std::end(team.players));
    }
    return CheckPlayers(players, "club", kRosterSlots, where, error);
  }
  if ((extension == "FAP" || extension == "DP0") && bytes.size() == sizeof(PlayerPoolFile)) {
    std::vector<PlayerRecord> players(kPoolPlayers);
    for (size_t i = 0; i < players.size(); ++i) ReadRecord(bytes, i * sizeof(PlayerRecord), players[i]);
    return CheckPlayers(players, "pool entry", 0, where, error);
  }
  return true;
}

}  // namespace hm
