// The league's schedule: the weeks of games with their results, the
// pre-season and regular-season standings, the division line-ups in
// standings order, the playoff seeds and the pairing of every playoff round.
//
// Every operation works on the file named by the .SCH path buffer: it loads
// the whole schedule first and saves it after every change, so nothing is
// kept between calls but the shared state in g_league.schedule. A file that
// cannot be read, or that is damaged anywhere an operation would look, is
// refused with a message naming it; nothing is stored then.
//
// Weeks run from 0: P pre-season weeks, R regular-season weeks, then the
// wild-card week W = P + R, the divisional week W+1, the conference week W+2
// and the final W+3. Operations that take a week read the pre-season table
// for a week below P and the regular-season table otherwise.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "league/schedule_file.h"
#include "league/schedule_state.h"

namespace hm {

inline constexpr std::string_view kClubNameFile = "game/data/teamnamp.gpk";

// Reads and checks game/data/SCHEDULE.QGL whole; the check the program can
// make of it before any league needs it.
bool ReadScheduleTemplate(ScheduleTemplate& out, std::string* error = nullptr);

class Schedule {
 public:
  // Results of the finders.
  static constexpr uint8_t kOpenGame = 0;       // the club's game is still to be played
  static constexpr uint8_t kBeyondSchedule = 1;  // the week lies beyond the game list
  static constexpr uint8_t kNoOpenGame = 255;    // played already, no game, or a failure

  // Creates the league's .SCH (named by its path buffer) from the new-league
  // schedule of game/data/SCHEDULE.QGL. The template is checked whole first.
  bool CreateScheduleFile(std::string* error = nullptr);

  bool Load(std::string* error = nullptr);
  bool Save(std::string* error = nullptr);

  // True when the week lies within the game list, so that its games can be
  // walked; a week beyond it has no games.
  bool SeekWeek(int week) const;
  // Selects the standings table the week reads.
  void SelectTable(int week);

  // The club's game of the week into the match sides (side 0 the visitor,
  // side 1 the home club): kOpenGame with both names loaded;
  // kNoOpenGame when the game is played (sides set) or the club has no game
  // that week (both sides no club); kBeyondSchedule, sides untouched, for a
  // week beyond the list. A failure to load gives kNoOpenGame with no club
  // on either side, and the message, which is also logged.
  uint8_t FindTeamGame(int club, int week, std::string* error = nullptr);
  // The week's first open game into the match sides, returning the week;
  // kNoOpenGame with side 0 no club when every game is played, the week is
  // beyond the list or the schedule cannot be loaded (the message logged
  // too). Playoff games whose clubs are not yet paired are not open games.
  uint8_t FindNextOpenGame(int week, std::string* error = nullptr);

  // Stores the result of the game of `club_a` in `week` and saves the file.
  // The clubs may come in either order; the scores follow their clubs.
  // Results of weeks before the playoffs go into that week's standings. A
  // week that becomes complete re-sorts the line-ups (weeks before the
  // playoffs) or pairs the next playoff round. Refused, with nothing stored,
  // when the game is not a game of the two clubs that week, is already
  // played, or a score is outside 0..250.
  bool RecordResult(int club_a, int score_a, int club_b, int score_b, int week,
                    std::string* error = nullptr);

  // Books a result in the current table: `visitor` wins when its score is
  // greater, otherwise the home club wins (a level game too). Division and
  // conference columns count where the clubs share them.
  void UpdateStandings(int visitor, int visitor_score, int home, int home_score);

  static bool SameDivision(int a, int b);
  // False when either side is no club.
  static bool SameConference(int a, int b);

  // Bubble-sorts one division's line-up by wins in the current table; equal
  // wins keep their order.
  void SortDivisionByWins(int group);

  // Ranking. RankBefore returns 1 when club b ranks ahead of club a, after
  // wins, head-to-head margin, division wins (when `use_division`),
  // conference wins and the common-opponent balance; 0 otherwise.
  int RankBefore(int a, int b, bool use_division) const;
  int CompareWins(int a, int b) const;
  int CompareDivisionWins(int a, int b) const;
  int CompareConferenceWins(int a, int b) const;
  // Points of a minus points of b over their regular-season meetings.
  int HeadToHeadMargin(int a, int b) const;
  // +1 for every opponent both met in the regular season whom a beat by
  // more (by the last meeting), -1 for every one b beat by more.
  int CompareCommonOpponents(int a, int b) const;

  // Sorts one division's line-up with the full ranking.
  void SortDivision(int group);
  // Sorts positions first..first+count-1 of the seed list, division step off.
  void SortSeedList(int first, int count);

  // Each writes the clubs of the next playoff week from the results of the
  // week before; RecordResult calls them when a week is complete.
  void PairWildCardRound();
  void PairDivisionalRound();
  void PairConferenceRound();
  void PairFinal();

  // Names the clubs of the two match sides from game/data/teamnamp.gpk; a
  // side without a club, or a missing name, gets an empty name. False, with
  // the names emptied, when the file cannot be read.
  bool LoadTeamNames(std::string* error = nullptr);

  // Season tail.
  //
  // The next season, once the final is played: the draft order, coach
  // changes at the computer's clubs by their wins, the user's final and
  // title counted in the header's trophies, and a new schedule (random
  // pre-season pairings, the regular weeks from the template's rows over
  // last season's line-ups in a random order, playoff weeks waiting for
  // their pairing, standings and seeds cleared). The schedule, the draft
  // order, the team file, both coach pools and the header in the .LGE file
  // are replaced as one group; on a failure none of them changes and the
  // league block stays as it was.
  bool StartNewSeason(std::string* error = nullptr);
  //
  // The draft order of the coming draft into the .DOR file, every round
  // alike: the 28 clubs outside the final from the worst regular season to
  // the best (equal clubs keep club order, so the lower index picks later),
  // then the final's loser, then its winner (a level final goes to the home
  // club). Refused, with the file untouched, while the final is unplayed.
  bool WriteNextDraftOrder(std::string* error = nullptr);

  // Replaces the club's offensive (side 0) or defensive (side 1) coach by a
  // random candidate of the league's .OCO or .DCO pool, drawn with
  // GameRand(); the old coach takes the candidate's place in the pool. The
  // pool and the team file are replaced together. Refused, the coach
  // staying, when the pool cannot be read or its count is outside 1-100.
  bool ReplaceCoach(int club, int side, std::string* error = nullptr);

  // The user's game of each week 0-20 as (visitor, home) pairs, each as
  // FindTeamGame leaves the sides: 255, 255 for a week without a game for
  // the user, the clubs of a played game as well as of an open one. Ends
  // with the pair 254, 254.
  std::vector<uint8_t> ListUserTeamGames();
  // The (visitor, home) pair of every game of the week in order, then 254,
  // 254; a week beyond the list, or a file that cannot be read, gives only
  // the end pair (and the message).
  std::vector<uint8_t> ListWeekGames(int week, std::string* error = nullptr);

  // What the last Load read.
  const ScheduleHeader& Header() const { return header_; }
  // W, the first playoff week; the divisional round, the conference round
  // and the final follow it.
  int WildCardWeek() const { return header_.preseason_weeks + header_.regular_weeks; }
  int WeekCount() const { return static_cast<int>(index_.weeks.size()); }
  int GameCount(int week) const;
  ScheduleGame Game(int week, int index) const;
  TeamStanding Standing(int club) const;  // in the current table
  TeamStanding RegularStanding(int club) const;
  TeamStanding PreseasonStanding(int club) const;
  // The club at place 0-4 of a division's line-up; place 0 leads.
  uint8_t LineupClub(int group, int place) const;
  uint8_t SeedClub(int position) const;

 private:
  // The draft order from the loaded schedule's final and regular season.
  bool NextDraftOrder(DraftOrder& order, std::string* error);
  // The new game list, seed list and closing bytes from the loaded body's
  // line-ups and the template's week rows; the standings cleared.
  void LayOutNextSeason(const std::vector<WeekRow>& rows);
  // Load, with a failure also logged, for the finders, whose results
  // cannot tell a damaged file from a week without a game.
  bool LoadOrLog(std::string* error);
  ScheduleGame GameAt(size_t offset) const;
  void PutGame(size_t offset, const ScheduleGame& game);
  size_t GameOffset(int week, int index) const;
  TeamStanding StandingIn(size_t table, int club) const;
  void PutStanding(size_t table, int club, const TeamStanding& s);
  uint8_t& LineupAt(int place) { return body_[kLineupOffset + place]; }
  uint8_t& SeedAt(int position) { return body_[index_.seed_list + position]; }
  // The offset of the first game of the week with the club, or 0 for none.
  size_t FindClubGame(int week, int club) const;
  bool WeekComplete(int week) const;
  template <typename Ahead>
  void BubbleSort(uint8_t* places, int count, Ahead second_ahead);
  // Margins of `club` against every opponent other than `other`, by the
  // last regular-season meeting.
  void OpponentMargins(int club, int other, std::array<int, kClubCount>& margin,
                       std::array<bool, kClubCount>& met) const;
  void SetSides(uint8_t visitor, uint8_t home);

  std::string path_;
  ScheduleHeader header_;
  std::vector<uint8_t> body_;
  ScheduleIndex index_;
  size_t table_ = kRegularTableOffset;  // the current standings table
};

inline constexpr uint8_t kMatchupListEnd = 254;
inline constexpr int kMatchupListWeeks = 21;

// Play-call tallies of the .SRT file: each club's record is two halves
// (half 0 first) of a 16-bit call total and 16 rows of a row total and 56
// situation counts, all 16-bit.
inline constexpr size_t kPlayCallHalfSize = kPlayCallTallySize / 2;
inline constexpr int kPlayCallRows = 16;
inline constexpr int kPlayCallSituations = 56;
using PlayCallHalf = std::array<uint8_t, kPlayCallHalfSize>;

// Each row's share of all calls in percent, then its situation counts as
// percentages of the row's total; 0 wherever the total divided by is 0.
struct PlayCallPercentages {
  std::array<std::array<double, kPlayCallSituations + 1>, kPlayCallRows> rows{};
};

// Reads half 0 or 1 of the club's tally from the league's .SRT file.
bool ReadPlayCallTally(PlayCallHalf& out, int half, int club, std::string* error = nullptr);
PlayCallPercentages ComputePlayCallPercentages(const PlayCallHalf& half);

// The same list, for callers that hold the schedule as an argument.
std::vector<uint8_t> ListWeekGames(Schedule& schedule, int week, std::string* error = nullptr);

}  // namespace hm
