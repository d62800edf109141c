// League creation: every file of a new league's set, made from nothing.
//
// A custom league (mode '7') starts on March 1 with generated players; a
// default league (any other mode; the set-up screen passes 'B') starts on
// August 31 with the rosters of the roster text. Creation writes the header,
// empty statistics, the 30 team records with their coaches and players, the
// draft order, the draft and free-agent pools, the schedule, the play-call
// tallies, the club ranks, the staff and finance files and the user's
// playbook, and then makes the working copies.
//
// Random numbers: GameRand() stands for the C library's rand(), RandomUniform
// and RandomNormal for the program's own generator. Every place where a
// creation seeds them from the clock takes a seed derived from the one seed
// of the creation instead, so that one seed always makes one league, byte for
// byte.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/bytes.h"
#include "league/league_records.h"
#include "league/person_name.h"
#include "league/roster_text.h"

namespace hm {

// The club levels of the default league, 1 (strongest) to 5 (weakest).
inline constexpr std::array<uint8_t, kClubCount> kDefaultTeamLevels = {
    3, 3, 3, 4, 4, 1, 3, 2, 2, 3, 2, 4, 3, 4, 3, 3, 4, 3, 3, 5, 3, 5, 2, 3, 3, 1, 4, 4, 4, 4};

inline constexpr char kCustomLeagueMode = '7';
inline constexpr char kDefaultLeagueMode = 'B';

// The lowest salary a player is paid, in thousands.
inline constexpr int kMinimumSalary = 170;
// A default-league club whose salaries add up to less than this is raised
// to it (thousands).
inline constexpr int kDefaultPayrollFloor = 41000;

struct CoachStyle {
  uint8_t philosophy;
  uint8_t style;
};
struct ClubCoachStyles {
  CoachStyle offense;
  CoachStyle defense;
};
// The coaching styles every club starts with, by club index.
extern const std::array<ClubCoachStyles, kClubCount> kClubCoachStyles;

// A jersey number the roster text gives a player that is to be replaced:
// the club, the name as the text writes it, and the number to wear.
struct JerseyCorrection {
  uint8_t club;
  const char* name;
  uint8_t num;
};
// The shipped roster text needs no corrections: its numbers are unique
// within every club by construction.
inline constexpr std::span<const JerseyCorrection> kJerseyCorrections = {};

// The sort key that ranks a roster-text player for his salary: the sum of
// the five ratings that matter most at his position, plus a constant.
int RosterSortKey(const PlayerRecord& p);

// A starting salary in thousands for the player of position group `group`
// at `rank` within his club (0 the best), by tier: a custom league pays its
// top 3, next 3 and next 4 apart from the rest; a default league its top 7,
// next 7 and next 11, at 1.4 times the amounts. Draws once from GameRand()
// for the groups it prices; other groups give 0 and draw nothing.
int ComputeGeneratedSalary(int group, int rank, bool default_league);

// A default-league club whose first `count` players are paid less than the
// floor in all: each of its 40 best (the first 40 slots) gets an even share
// of the shortfall, plus a little (one GameRand() draw each).
void RaiseToPayrollFloor(TeamRecord& team, int count);

// "X.SURNAME": an initial (A to W, never I, Q, U or V) and one of the first
// 335 names of the list, NUL-padded. Draws from GameRand().
void MakeRandomPersonName(const SurnameList& surnames, Bytes<30>& name);

class LeagueGenerator {
 public:
  LeagueGenerator();

  // The clubs' levels, 1 (strongest) to 5 (weakest), by club index; the
  // set-up screen sets them.
  std::array<uint8_t, kClubCount> levels{};

  // A new coach's contract, record, ratings and pay for a club of `level`
  // (1-5); the side, philosophy and style are set already.
  void MakeCoach(CoachRecord& coach, int level);

  // Fills player slots 0 to 52 of `team` from the club's 53 lines of the
  // roster text, ranks them, prices them and raises a club that is paid
  // below the floor.
  void ReadTextRoster(int club, std::span<const RosterTextLine> lines, TeamRecord& team);

  // The 30 clubs of a default league from its roster text, in memory.
  // `seed` stands for the clock reading that seeds the team creation.
  // Refused when the text does not hold 30 clubs of 53 players or a level
  // lies outside 1-5.
  bool BuildDefaultTeamFile(std::span<const RosterTextLine> roster_text, int32_t seed,
                            TeamFile& out, std::string* error = nullptr);

  // The general managers of a new league: the user's club gets `gm_name`,
  // salary 0 and ranks 0; every other club a random name and a salary by
  // its level.
  GMFile MakeGMFile(const SurnameList& surnames, int user_club, std::string_view gm_name);

 private:
  // Coaches and the players' common finish of one club.
  void StartClub(int club, TeamRecord& team, int& offense_row, int& defense_row);
  void FinishClub(TeamRecord& team, int players);

  // Per creation: the years since the draft and the draft pick of the
  // random veterans, so that no two share both.
  std::array<std::array<bool, 210>, 16> used_combinations_{};
};

}  // namespace hm
