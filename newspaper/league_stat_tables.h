// The league's statistics as the newspaper and the printed lists show them:
// the week's match-ups, the standings by division, the clubs' season totals
// and rankings, the individual leaders of the league and of each club, and
// the record book of the longest plays. Nothing here is stored ready-made:
// the tables are computed from the statistics files (.STA, .IND, .REC), the
// schedule and the league header each time they are wanted, and nothing is
// written back.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "league/league_records.h"
#include "match/game_stats_records.h"

namespace hm {

namespace news {
inline constexpr int kMatchupWeeks = 21;   // weeks 0-20 have match-up rows
inline constexpr int kDivisions = 6;
inline constexpr int kRankingLists = 6;
inline constexpr int kRecordCategories = 8;
// Every roster slot of the league may lead: the lists hold them all.
inline constexpr int kLeagueListCapacity = kClubCount * kRosterSlots;
inline constexpr uint8_t kNoClub = 255;
inline constexpr int kFirstRegularWeek = 4;
}  // namespace news

// The division order of the standings: the first three divisions are one
// conference's Eastern, Central and Western, the last three the other's.
inline constexpr std::array<std::array<uint8_t, 5>, news::kDivisions> kStandingsDivisions = {{
    {21, 5, 18, 20, 27},
    {2, 7, 8, 15, 26},
    {0, 29, 16, 13, 25},
    {1, 9, 14, 17, 19},
    {3, 4, 11, 28, 22},
    {6, 10, 12, 23, 24},
}};

using LeaderName = Bytes<30>;

struct PassingLeaderEntry {
  int16_t yards = 0;
  uint16_t attempts = 0;
  uint16_t completions = 0;
  uint8_t club = 0;
  uint8_t jersey = 0;
  LeaderName name{};
};

// Rushing or receiving.
struct YardageLeaderEntry {
  uint16_t count = 0;  // rushes or receptions
  int16_t yards = 0;
  uint8_t touchdowns = 0;
  uint8_t club = 0;
  uint8_t jersey = 0;
  LeaderName name{};
};

// Sacks or interceptions.
struct DefenseLeaderEntry {
  uint16_t count = 0;
  uint8_t club = 0;
  uint8_t jersey = 0;
  LeaderName name{};
};

struct KickingLeaderEntry {
  uint8_t extra_points = 0;
  uint8_t field_goals = 0;
  uint8_t attempts = 0;
  uint8_t club = 0;
  uint8_t jersey = 0;
  LeaderName name{};
};

// One list of leaders: the filled entries first, in order.
template <typename Entry, size_t N>
struct LeaderList {
  std::array<Entry, N> entries{};
  int count = 0;

  void Add(const Entry& e) {
    if (count < int(N)) entries[size_t(count++)] = e;
  }
};

template <size_t N>
struct LeaderLists {
  LeaderList<PassingLeaderEntry, N> passing;
  LeaderList<YardageLeaderEntry, N> receiving;
  LeaderList<YardageLeaderEntry, N> rushing;
  LeaderList<DefenseLeaderEntry, N> sacks;
  LeaderList<DefenseLeaderEntry, N> interceptions;
  LeaderList<KickingLeaderEntry, N> field_goals;
};

// The longest plays: entry k holds its value in values[k].
struct RecordBookEntry {
  uint8_t club{};
  Bytes<30> name;
  uint8_t jersey{};
  uint8_t values[8]{};

  uint8_t Value(int k) const { return values[k]; }
};
static_assert(sizeof(RecordBookEntry) == kRecordBookEntrySize && alignof(RecordBookEntry) == 1);
using RecordBook = std::array<RecordBookEntry, news::kRecordCategories>;

struct StandingsEntry {
  uint8_t wins = 0;
  uint8_t losses = 0;
  uint16_t percentage = 0;  // wins / decided games x 1000, truncated
  uint16_t points_for = 0;
  uint16_t points_against = 0;
};

struct TeamTotalsEntry {
  uint16_t points_scored = 0;
  int16_t net_yards = 0;
  int16_t rushing_yards = 0;
  int16_t passing_yards = 0;
  uint16_t points_allowed = 0;
  int16_t yards_allowed = 0;
};

enum RankingList : uint8_t {
  kRankPointsScored,
  kRankNetYards,
  kRankPassingYards,
  kRankRushingYards,
  kRankPointsAllowed,
  kRankYardsAllowed,
};

// The record book's categories in entry order.
enum RecordCategory : uint8_t {
  kLongestPass,
  kLongestRush,
  kLongestReception,
  kLongestFieldGoal,
  kLongestInterceptionReturn,
  kLongestPunt,
  kLongestPuntReturn,
  kLongestKickReturn,
};

struct LeagueStatTables {
  // Per week, up to 15 (home club, visiting club) pairs in the order the
  // home clubs are met from club 0 up; kNoClub after the last.
  std::array<std::array<uint8_t, kClubCount>, news::kMatchupWeeks> matchups{};
  std::array<std::array<uint8_t, 5>, news::kDivisions> divisions{};
  std::array<std::array<uint8_t, kClubCount>, news::kRankingLists> rankings{};
  LeaderLists<news::kLeagueListCapacity> leaders;
  RecordBook record_book{};
  std::array<LeaderLists<kRosterSlots>, kClubCount> club_leaders;
  SeasonTeamStats team_stats{};
  SeasonPlayerStats player_stats{};
  std::array<StandingsEntry, kClubCount> standings{};
  std::array<TeamTotalsEntry, kClubCount> totals{};

  // Match-ups to kNoClub; standings, totals and every leader list emptied.
  void Clear();
};

// The last week of the season's schedule: the final.
int LastSeasonWeek(int season);
// The last regular-season week: 20 in the first season, 19 later.
int LastRegularWeek(int season);

// Reads .STA and the schedule: the match-ups of weeks 0-20, the division
// order and rankings in club order, the standings and the clubs' totals of
// the played weeks (the pre-season's until week 4 is played, then the
// regular season's; play-off weeks are never summed). A file that cannot
// be read leaves its part of the tables cleared; false with the reason.
bool LoadStandings(LeagueStatTables& t, int season, int week, std::string* error = nullptr);
// Reads .IND: the league's and every club's leader lists, each best first.
bool LoadLeaders(LeagueStatTables& t, std::string* error = nullptr);
// Reads .REC and raises each record to the season's longest play where the
// .IND copy holds a longer one. Runs after LoadLeaders.
bool LoadRecordBook(LeagueStatTables& t, std::string* error = nullptr);
// Orders each division by winning percentage, best first; equal clubs keep
// their order.
void SortDivisions(LeagueStatTables& t);
// Orders the six ranking lists by the clubs' totals; equal clubs keep club
// order.
void SortTeamRankings(LeagueStatTables& t);

// Clears the tables and runs the three loaders in order; false (with the
// first reason) when a file could not be read.
bool ComputeLeagueStatTables(LeagueStatTables& t, int season, int week, std::string* error = nullptr);

}  // namespace hm
