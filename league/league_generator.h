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
#include "league/player_pools.h"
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
// 335 names of the list, NUL-padded; the same rule as the pools' players.
// Draws from GameRand().
inline void MakeRandomPersonName(const SurnameList& surnames, Bytes<30>& name) {
  MakePoolPlayerName(surnames, name);
}

// What a new league needs of the subsystems built on this one: the user's
// playbook. The set-up screen passes the playbook set-up.
struct NewLeagueServices {
  // Writes the user's playbook file (named by the .PBK path buffer) for the
  // user's club with its coaches' four style bytes (offensive philosophy
  // and style, defensive philosophy and style). False, with a message, when
  // it could not.
  std::function<bool(const std::array<uint8_t, 4>& styles, std::string* error)> setup_playbook;
};

class LeagueGenerator {
 public:
  LeagueGenerator();

  // The clubs' levels, 1 (strongest) to 5 (weakest), by club index; the
  // set-up screen sets them.
  std::array<uint8_t, kClubCount> levels{};

  // Creates the whole league `name` (1 to 8 letters or digits) for the
  // user's club `user_club` in `mode` ('7' custom, any other default), with
  // every club's level set in `levels` and the general manager's and the
  // owner's names already in the league header. `seed` stands for the clock
  // readings the creation seeds its generators with.
  //
  // Every file of the set is made in memory and then written as one group:
  // the league's own set and game/data/fbstart.lge replace the old files
  // together or not at all. The user's playbook follows, then the working
  // copies. A failure anywhere fails the creation as a whole: what was
  // written of the new set is removed, the league block is put back as it
  // was, and the message says what went wrong.
  bool CreateLeague(int user_club, std::string_view name, char mode, int32_t seed,
                    const NewLeagueServices& services, std::string* error = nullptr);

  // The 30 clubs in memory. A default league's players come from its roster
  // text; a custom league's from the rating bins (written for this
  // creation) and random careers named from `surnames`. `seed` stands for
  // the clock reading that seeds the team creation. Refused when a level
  // lies outside 1-5, the roster text does not hold 30 clubs of 53 players,
  // or a bin file cannot be read.
  bool BuildTeamFile(bool default_league, int32_t seed, std::span<const RosterTextLine> roster_text,
                     const SurnameList& surnames, TeamFile& out, std::string* error = nullptr);

  // A new coach's contract, record, ratings and pay for a club of `level`
  // (1-5); the side, philosophy and style are set already.
  void MakeCoach(CoachRecord& coach, int level);

  // Fills player slots 0 to 52 of `team` from the club's 53 lines of the
  // roster text, ranks them, prices them and raises a club that is paid
  // below the floor.
  void ReadTextRoster(int club, std::span<const RosterTextLine> lines, TeamRecord& team);

  // Completes the 50 players of a custom-league club whose slots 0 to 49
  // hold a position and ratings: body, college, career, contract, jersey
  // number and name.
  void MakeRandomPlayers(TeamRecord& team, const SurnameList& surnames);

  // Prices a custom-league club's 50 players within the budget of its
  // strength rows. No salary falls below the league's minimum.
  void FitPayroll(TeamRecord& team, int offense_row, int defense_row);

  // The general managers of a new league: the user's club gets `gm_name`,
  // salary 0 and ranks 0; every other club a random name and a salary by
  // its level.
  GMFile MakeGMFile(const SurnameList& surnames, int user_club, std::string_view gm_name);

  // The .DOR of a new league: the fixed first order in all seven rounds,
  // where the .DOR path buffer points.
  bool CreateDraftOrder(std::string* error = nullptr);
  // The .SRT with every play-call counter 0, where the .SRT path buffer
  // points; the season turnover starts each season's tallies with it.
  bool CreatePlayCallTallyFile(std::string* error = nullptr);

  // The set-up screen's general-manager file: points the .GMD path buffer
  // at the league's own .GMD (base path buffer) and writes MakeGMFile there
  // for the user's club and general manager of the league header.
  bool CreateGMFile(std::string* error = nullptr);

 private:
  // Coaches and the players' common finish of one club.
  void StartClub(int club, TeamRecord& team, int& offense_row, int& defense_row);
  void FinishClub(TeamRecord& team, int players);

  // Draws a random veteran's years since the draft and draft pick within
  // the ranges of his class, never a pair another veteran of this creation
  // has.
  void DrawCareer(int years_base, int years_span, int pick_base, int pick_span, int& years, int& pick);
  bool CheckLevels(std::string* error) const;
  // CreateLeague's work; `committed` tells whether the set was written.
  bool CreateLeagueFiles(int user_club, std::string_view name, char mode, int32_t seed,
                         const NewLeagueServices& services, bool& committed, std::string* error);

  // The (years since the draft, draft pick) pairs the random veterans of
  // this creation hold.
  std::array<std::array<bool, 210>, 16> used_combinations_{};
};

}  // namespace hm
