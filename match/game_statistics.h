// The statistics of the game in progress, fatigue, and the league's
// statistics files.
//
// After every play the match counts the play into both clubs' statistics of
// this game and updates every player's fatigue, then rolls for an injury. At
// each leave of the match (half time and the end of the game) the game's
// statistics are merged into the season's and both statistics files are
// written; at the end of a league game the result goes to the schedule and
// the coaches' records. The simulated game counts and merges the same way.
//
// Side 0 is the visiting club, side 1 the home club, throughout.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "league/league_records.h"
#include "match/game_stats_records.h"

namespace hm {

class Schedule;

inline constexpr int kLineupSlots = 11;
inline constexpr uint8_t kNoLineupSlot = 255;  // nobody stands in that play slot

// The game's statistics tables, shared by the match screen and the
// simulated-game screen.
struct GameStatsTables {
  GameStatsTables();
  // The two sides' team records for this game (fatigue and injuries are
  // written here, and reach the team file with the result).
  std::array<TeamRecord, 2> teams{};
  // This game's statistics, by side.
  std::array<GameStatsBlock, 2> game{};
  // The statistics files in memory.
  SeasonTeamStats seasonTeams{};
  SeasonPlayerStats seasonPlayers{};
  // Whether each file was read (or created) whole: a file that could not be
  // read is never written back, so a damaged file is never replaced by
  // zeros.
  bool seasonTeamsLoaded = false;
  bool seasonPlayersLoaded = false;
  // The snap's line-ups: the roster slot in each play slot, as the line-up
  // picks return them (kNoLineupSlot where nobody stands).
  std::array<uint8_t, kLineupSlots> offenseLineup{};
  std::array<uint8_t, kLineupSlots> defenseLineup{};

  void Reset();
};
GameStatsTables& GameStats();

// Clears both game blocks and the play's values, and the seconds of the game
// clock.
void ResetGameStatistics();
// Before a snap: the play's values, all but the outcome values.
void ClearPlayStatistics();

// The files of the loaded league, or the exhibition files without one.
std::string TeamStatsPath();
std::string PlayerStatsPath();

// Reads both files whole into the season blocks. A missing or damaged file
// (of the wrong size) is refused with a message naming it; its block is
// left as it was and marked unread. False when either could not be read.
bool LoadStatistics(std::string* error = nullptr);
// Writes the season blocks back, both as one. A block whose file could not
// be read is not written: its file stays as it is and the save reports
// failure, naming it.
bool SaveStatistics(std::string* error = nullptr);
// The start of an exhibition game: both exhibition files written zero-filled
// at their sizes, and both season blocks zeroed.
bool CreateExhibitionStatistics(std::string* error = nullptr);

// The two clubs' records of a week between the season block and the game
// blocks. With one club on both sides only the first side's record is
// copied or stored; the second keeps a record of its own. A week outside
// 0-25 or a club outside 0-29 copies or stores nothing and is reported.
bool CopyWeekTeamStats(int club0, int club1, int week, std::string* error = nullptr);
bool StoreWeekTeamStats(int club0, int club1, int week, std::string* error = nullptr);

// A club's record of a week in the season block; a zero record for a club
// or week outside the file.
TeamGameStats WeekTeamStats(int club, int week);

// The week the statistics of the game in progress belong to: the league's
// week, or 0 for an exhibition.
int StatisticsWeek();
// Whether a week's games count in the records: below 21 in a league's first
// season and below 20 later; an exhibition's week 0 counts.
bool IsCountedWeek(int week, int season);

// The end of a visit to the match: points by quarter and final score into
// both game records, the result (won, lost, tied), the week's records stored,
// and in a counted week the players' statistics merged. The clubs are those
// of the two side blocks.
bool MergeGameStatistics(std::string* error = nullptr);
// Adds the game's player statistics into the season rows: a league's club
// rows, or rows 0 and 1 for an exhibition.
void MergePlayerStatistics(int row0, int row1);

// What a game screen does with the statistics when it is entered: both game
// blocks cleared; the statistics files loaded, or created at the start of an
// exhibition game (first quarter, no league); then the clubs' records of the
// week copied into the game blocks, so that a second visit after half time
// goes on from the first half's totals. False, with a message, when a file
// could not be read or made (the game can still be played; an unread file
// is not written back).
bool BeginGameStatistics(std::string* error = nullptr);
// And when it is left: the game merged into the season blocks and both files
// written.
bool EndGameStatistics(std::string* error = nullptr);

// A league game's end: the result into the schedule (saved), a win or a loss
// for both coaches of each club (a tie changes neither), every player's
// fatigue back to 0, and both team records written to the team file. To be
// called once, when the game is over.
bool StoreGameResult(Schedule& schedule, std::string* error = nullptr);

// After a play: counts it into the game blocks, updates fatigue and rolls for
// an injury. `penaltyId` is the penalty called on the play (0 none; a
// simulated play has none); a play with a penalty counts nothing. True when
// the play was counted, and the after-play update is to follow.
bool CountPlay(int penaltyId);

// The fatigue step alone, for one side: players on the field this snap
// (`onField`, one flag per roster slot) tire, the others rest.
void UpdateFatigue(TeamRecord& team, const std::array<uint8_t, kRosterSlots>& onField,
                   bool inPossession);

}  // namespace hm
