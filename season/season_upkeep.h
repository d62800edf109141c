// The league-wide file work of the season calendar: the weekly ranking of
// the clubs with the general managers' ranks, and the yearly and weekly
// updates of the players.
//
// Every operation reads whole league files, changes them in memory and
// replaces them through the atomic rewrite (files that change together as
// one group). A failure returns false with a message naming the file and
// leaves every file as it was; callers log it and go on.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "league/league_records.h"
#include "league/player_valuation.h"

namespace hm {

using TeamRankTable = std::array<TeamRankEntry, kClubCount>;

// The rank table of the last scoring, read by the rankings screen. Entry i
// holds club i until a ranking sorts it.
extern TeamRankTable g_team_rank_table;

// Game-root text file the ranking rewrites with every club's whole roster
// value, for looking into a ranking by hand.
inline constexpr std::string_view kRosterValueDumpFile = "tmranks.dbg";
inline constexpr std::string_view kRankDumpFile = "lgerank.dbg";

// The five ratings each position group trains and loses, one drawn for
// each step; rating numbers 1-15 (see TrainingRating).
extern const std::array<std::array<uint8_t, 5>, 15> kTrainingPositionRatings;
// The rating a training number stands for.
Rating TrainingRating(int number);

// Players leave the league by age at the change of year: from the first
// age a chance that grows by a quarter a year, certain at the last, which
// no player of a new league, a draft or the free-agent pool starts at.
inline constexpr int kFirstRetirementAge = 37;
inline constexpr int kRetirementAge = 40;

class SeasonUpkeep {
 public:
  // Resets the rank table to club order with zero scores.
  SeasonUpkeep();

  // Scores, sorts and writes the general managers' ranks: results from the
  // schedule plus each club's roster value, highest first. The start ranks
  // are written too on the league's first day (March 1 of the first season
  // for a league of generated players, August 31 for one from the roster
  // text). A season closed and waiting for the change of year keeps the
  // ranks of its final standings, which the owner's raise at the change of
  // year reads: nothing is scored or written then.
  bool RankTeams(std::string* error = nullptr);

  // Fills the rank table, in club order, from the schedule's standings and
  // its playoff results: 4,000 for a perfect pre-season, 7,000 for a
  // perfect regular season, and for each playoff game won or lost 10,000 or
  // 7,000 in the wild-card week, 5,000 or 2,000 in the next two.
  bool ScoreTeamRecords(std::string* error = nullptr);

  // The contract-year step of every club's player: a year more served
  // while the contract runs, both counts 0 once it has run out; the user's
  // payroll follows.
  bool AdvanceContractYears(std::string* error = nullptr);

  // Training camp for every club's player (TrainPlayer).
  bool TrainTeams(std::string* error = nullptr);
  // One player's camp: a step of his potential, by his IQ and years as a
  // professional, moves POT toward 0 and is spread in random parts over
  // his group's training ratings (held to 1-100). The gains are stored as
  // his adjustments; the base ratings stay as they are.
  static void TrainPlayer(PlayerRecord& p);

  // Decline of every club's veterans, unless this is the first season of a
  // league from the roster text. True, with nothing written, when not due.
  bool DeclineIfDue(std::string* error = nullptr);
  // A veteran (7 years as a professional or more) loses a random amount,
  // less often the more durable he is, in random parts from his group's
  // training ratings, none below 1. `month` 0 is March.
  static void DeclinePlayer(PlayerRecord& p, int month);

  // Year change: ages the pool and the clubs, retires those past playing
  // age, releases the user's players without a contract (unless the
  // computer manages his roster), refills the pool to its quotas, has every
  // club the computer runs sign from it for any group left below its
  // minimum (the pool refilled again after), clears the play-call tallies
  // and draws a new draft pool. The team file, the pool, the tallies and the draft pool are
  // replaced as one group; then the user's depth chart is rebuilt and, with
  // the roster option on, his expired contracts renewed.
  bool NewYearFiles(std::string* error = nullptr);
  // True when the player, of the age he has just reached, leaves the league
  // (one draw of the game's generator between the two ages).
  static bool RetiresByAge(const PlayerRecord& p);
  // A year older for every player of the pool: AGE and PRO up by one,
  // injuries and their reductions gone; those past playing age leave their
  // entries free.
  bool AgeFreeAgents(std::string* error = nullptr);
  // The same for every club's player, whose slot a retiring player leaves
  // empty; the user's players whose contract has run out go to the pool
  // (with the roster option off). A club that lost a player is ranked
  // again. Team file and pool are replaced together.
  bool AgeTeams(std::string* error = nullptr);

  // The weekly recovery of every injured player, the clubs' and then the
  // pool's.
  bool DecayConditions(std::string* error = nullptr);
  // One week of recovery: every reduction drops by `recovery` points for
  // the current injury's kind (WeeklyRecovery), health follows, and every
  // injury has a week less to run. Nothing changes for a player without an
  // injury.
  static void DecayPlayerConditions(PlayerRecord& p, int orthopedist_recovery);
  // The reduction points the current injury of kind `kind` heals a week:
  // 20 for the light kinds, 14 for the middling ones, and for the serious
  // ones `orthopedist_recovery` (2 without an orthopedist).
  static int WeeklyRecovery(int kind, int orthopedist_recovery);

  // The close of a season, after the final: the general manager of the
  // year, the week back to 0 and the next season's schedule. Nothing is
  // written when any of it fails.
  bool FinishSeason(std::string* error = nullptr);
  // Points for every general manager from his club's results and his start
  // rank; when the user's are the most, one more award in the header's
  // achievement bits, and the header goes to the .LGE file.
  bool AwardGMPoints(std::string* error = nullptr);

  // A club the computer runs that the year change left below a group's
  // minimum (its only kicker retired, say) signs free agents of that group
  // at once, the pool refilled between rounds when it runs out of one: no
  // club waits for the draft without a kicker, and every one holds at
  // least the players a game needs. `fills` names the clubs; those that
  // signed are ranked again. In memory; false when the pool's names cannot
  // be read.
  static bool FillShortGroups(TeamFile& teams, PlayerPoolFile& pool,
                              const std::function<bool(int club)>& fills, std::string* error = nullptr);

  // Draws new free agents into the pool's free slots, each with a name of
  // his own, until every group meets its quota (group by group, the free
  // slots from the first on).
  bool RefillFreeAgents(std::string* error = nullptr);
  // The same in memory, the names left to the caller.
  static void RefillFreeAgents(PlayerPoolFile& pool);
  // A new free agent of the group into a pool record, which starts blank:
  // body, potential, experience (1-7 years) and ratings drawn anew.
  static void NewFreeAgent(PlayerRecord& p, int group);

  // Writes lgerank.dbg with the rank table as it stands.
  bool DumpTeamRanks(std::string* error = nullptr) const;
};

}  // namespace hm
