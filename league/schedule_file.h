// The schedule file (.SCH) and the schedule template (game/data/SCHEDULE.QGL),
// laid out byte for byte.
//
// A .SCH file is a 7-byte header and a body of at most 3,000 bytes:
//
//   division line-ups   K club indices, G groups of N in standings order
//   regular-season      K TeamStandings, one per club index
//   pre-season          K TeamStandings
//   game list           per week its ScheduleGames and the week end 0xFB;
//                       after the last week the list end 0xFD
//   seed list           K clubs, zero until the regular season is over
//   0xFE, bytes that are not interpreted, 0xFF (the end of the file)
//
// The template is the week rows of later seasons (rows of K/2 slot pairs), a
// 0xFE, and the complete .SCH image of a new league.
//
// The readers here check everything a schedule operation relies on before
// any of it is used: every club index, every marker, every length.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/bytes.h"
#include "league/league_records.h"

namespace hm {

inline constexpr std::string_view kScheduleTemplateFile = "game/data/SCHEDULE.QGL";

inline constexpr int kDivisionCount = 6;
inline constexpr int kClubsPerDivision = 5;
inline constexpr int kFirstConferenceDivisions = 3;  // divisions 0-2; 3-5 are the second
static_assert(kDivisionCount * kClubsPerDivision == kClubCount);

// The division of every club, by club index.
inline constexpr std::array<uint8_t, kClubCount> kClubDivisionTable = {
    5, 0, 4, 1, 1, 3, 2, 4, 4, 0,  //
    2, 1, 2, 5, 0, 4, 5, 0, 3, 0,  //
    3, 3, 1, 2, 2, 5, 4, 3, 5, 1,
};

// Special values of the club fields.
inline constexpr uint8_t kScheduleNoClub = 249;  // no club: a bye, or a playoff game not yet paired
inline constexpr uint8_t kEmptyPlace = 250;      // an empty place of a division line-up

// Markers of the body. None of them is ever a club index or a score.
inline constexpr uint8_t kWeekEnd = 0xFB;
inline constexpr uint8_t kGameListEnd = 0xFD;
inline constexpr uint8_t kSeedListEnd = 0xFE;
inline constexpr uint8_t kScheduleEnd = 0xFF;
inline constexpr int kMaxScore = 250;  // the highest score a game can hold

inline constexpr size_t kScheduleBodyCapacity = 3000;

// The four playoff weeks that follow the regular season, and how many games
// each holds: wild cards, divisional round, conference round, final.
inline constexpr int kPlayoffWeeks = 4;
inline constexpr std::array<int, kPlayoffWeeks> kPlayoffGames = {4, 4, 2, 1};

struct ScheduleHeader {
  u8 flag{};            // kept and written back
  u8 club_count{};      // K
  u8 kept{};            // kept and written back
  u8 group_count{};     // G
  u8 group_size{};      // N
  u8 preseason_weeks{}; // P
  u8 regular_weeks{};   // R
};
static_assert(sizeof(ScheduleHeader) == 7 && alignof(ScheduleHeader) == 1);

struct TeamStanding {
  u8 wins{};
  u8 losses{};
  u8 division_wins{};
  u8 division_losses{};
  u8 conference_wins{};
  u8 conference_losses{};
};
static_assert(sizeof(TeamStanding) == 6 && alignof(TeamStanding) == 1);

enum class GameState : uint8_t { kOpen = 0, kPlayed = 1 };

struct ScheduleGame {
  u8 state{};  // GameState
  u8 visitor{};
  u8 visitor_score{};
  u8 home{};
  u8 home_score{};

  bool Played() const { return state == static_cast<uint8_t>(GameState::kPlayed); }
  // Both sides are clubs: not a bye, not a playoff game waiting for its pairing.
  bool Playable() const { return visitor < kClubCount && home < kClubCount; }
  bool Involves(int club) const { return visitor == club || home == club; }
  // The winner; a level game goes to the home club.
  uint8_t Winner() const { return visitor_score > home_score ? visitor : home; }
};
static_assert(sizeof(ScheduleGame) == 5 && alignof(ScheduleGame) == 1);

// Body offsets with the league's 30 clubs.
inline constexpr size_t kLineupOffset = 0;
inline constexpr size_t kRegularTableOffset = kClubCount;
inline constexpr size_t kPreseasonTableOffset = 7 * kClubCount;
inline constexpr size_t kGameListOffset = 13 * kClubCount;
static_assert(kGameListOffset + sizeof(ScheduleHeader) == 397);

// Where the parts of a checked body lie.
struct ScheduleIndex {
  struct Week {
    size_t first_game = 0;  // body offset of the week's first game
    int games = 0;
  };
  std::vector<Week> weeks;
  size_t list_end = 0;   // offset of the 0xFD
  size_t seed_list = 0;  // offset of the seed list, right after the 0xFD
};

// Checks a whole .SCH file (header through its first 0xFF; later bytes are
// ignored) and indexes its body. `name` goes into the message. On success
// `body` holds the body through its 0xFF.
bool ParseScheduleFile(std::span<const uint8_t> file, std::string_view name, ScheduleHeader& header,
                       std::vector<uint8_t>& body, ScheduleIndex& index, std::string* error = nullptr);

// The parts of a schedule for writing one from scratch: the template's new
// league, and test fixtures.
struct ScheduleLayout {
  ScheduleHeader header;
  std::array<uint8_t, kClubCount> lineups{};
  std::array<TeamStanding, kClubCount> regular{};
  std::array<TeamStanding, kClubCount> preseason{};
  std::vector<std::vector<ScheduleGame>> weeks;  // pre-season, regular season, playoffs
  std::array<uint8_t, kClubCount> seeds{};
};

// A header for the league's 30 clubs in six divisions of five.
ScheduleHeader LeagueScheduleHeader(int preseason_weeks, int regular_weeks);
// The line-ups of a new league: each division's clubs in club order.
std::array<uint8_t, kClubCount> DivisionLineupsByClub();
// The four playoff weeks before any pairing: every game open between no clubs.
std::vector<std::vector<ScheduleGame>> PlayoffPlaceholderWeeks();
// The whole file, header through the closing 0xFF.
std::vector<uint8_t> EncodeScheduleFile(const ScheduleLayout& layout);

// One week row of the template: K/2 pairs (visitor slot, home slot), where
// slot d*5+p is the club at place p of division d's line-up.
using WeekRow = std::array<uint8_t, kClubCount>;

struct ScheduleTemplate {
  std::vector<WeekRow> rows;
  std::vector<uint8_t> image;  // a complete .SCH file
};

// Splits and checks a template: rows of K slot bytes, each slot once in
// every row, at least as many rows as a season after the first plays; then
// 0xFE and a schedule file that ParseScheduleFile accepts.
bool ParseScheduleTemplate(std::span<const uint8_t> bytes, ScheduleTemplate& out,
                           std::string* error = nullptr);
std::vector<uint8_t> EncodeScheduleTemplate(const ScheduleTemplate& in);

}  // namespace hm
