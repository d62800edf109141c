// The simulated-game screen's play resolution and clock.
//
// A game that is not shown is played snap by snap without the on-field
// players: the snap is set up exactly as for a shown game, and the outcome
// of the play is decided from the players' ratings and a few tables. The
// outcome goes into the same per-play values a shown play fills (PlayStats),
// with the seconds the play used, so the statistics and the after-play
// update treat both kinds of play alike.
//
// Two generators are used: S(n) below is SimRand().Int(n), 0..n; rand() % n
// is GameRand().Below(n), 0..n-1.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/actor.h"
#include "framework/panel.h"
#include "match/game_stats_records.h"
#include "match/match_screen.h"
#include "match/play_call_tally.h"

namespace hm {

// Coverage kinds a defender's script gives him for the pass resolution.
inline constexpr int16_t kCoverNone = 3598;
inline constexpr int16_t kCoverZone = 51;
inline constexpr int16_t kCoverContain = 52;
inline constexpr int16_t kCoverRush = 53;
inline constexpr int16_t kCoverMatchZone = 54;
inline constexpr int16_t kCoverMan = 55;
// A defender's zone that runs to the deep end.
inline constexpr int8_t kZoneDeepEnd = 127;
// No defender credited.
inline constexpr int16_t kNoSlot = -1;

// The steps of the pass and run resolution that are plain arithmetic.
// The time the line holds against a number of pass rushers, and the
// passer's drop time by his script.
int LineTime(int rushers);
int DropTime(int passerScript);
// The per-mille chance of a sack before the designated rushers are counted.
int BaseSackChance(int lineTime, int dropTime);
// The class of a throw to a target (yards deep and across), 0-7, and the
// accuracy it costs a passer of a net arm strength.
int ThrowClass(int depth, int width);
int ArmPenalty(int throwClass, int armStrength);
// The class 0-5 of a run by the strength difference, in the standard league
// or a league of generated players.
int RunClass(int delta, bool standardLeague);

class Schedule;

// What the simulated-game screen shares with its box score page: the game
// shown, the buttons' states, and the command the page leaves.
struct BoxScoreBlock : Actor {
  static constexpr uint16_t kNext = 1;
  static constexpr uint16_t kDone = 2;

  uint16_t boxScoreCommand = 0;
  uint8_t nextEnabled = 0;
  uint8_t weekDone = 0;
  uint8_t boxScoreChanged = 0;
  // The clubs of the game shown (visitor, home), 255 before there is one,
  // and their records of the week.
  uint8_t clubs[2] = {255, 255};
  TeamGameStats records[2]{};

  void Clear() {
    boxScoreCommand = 0;
    nextEnabled = weekDone = boxScoreChanged = 0;
    clubs[0] = clubs[1] = 255;
    records[0] = records[1] = TeamGameStats{};
  }
};

class SimulatedGameScreen : public MatchScreen {
 public:
  SimulatedGameScreen();
  ~SimulatedGameScreen() override;

  // The week loop: Enter looks up the week's first open game and prepares
  // it; every Tick resolves up to ten snaps, finishing games and starting
  // the next, while the box score page shows the games as they end; Leave
  // writes the statistics and the play-call tallies and moves the week on.
  void Enter() override;
  ScreenId Leave() override;
  void Tick() override;

  // The snaps of one frame.
  static constexpr int kSnapsPerFrame = 10;
  // One pass of the frame's loop: a snap, or the end of a game and the
  // start of the next.
  void RunPass();

  // One snap of the game in progress: both calls, the set-up, the tally,
  // the line-ups, the resolution with its counting and the clock, and the
  // ends of periods.
  void PlaySnap();

  // After half time (game status 1) or when an overtime period begins (2):
  // a kick-off from the 30, by the side that received the opening kick-off
  // or, in overtime, by a side the coin picks; the game plays on.
  void StartPeriodKickoff();

  // Counts the current calls of both sides into the tallies.
  void TallyPlayCall(int offenseSituation);

  // Resolves one snap of the calls both sides have set up: a kick for an
  // offensive formation above 10, a pass for an offensive play of 60 or
  // more, a run otherwise.
  void ResolvePlay(int offFormation, int offSet, int offPlay, int defFormation, int defSet, int defPlay);
  void ResolvePass(int offFormation, int offSet, int offPlay, int defFormation, int defSet, int defPlay);
  void ResolveRun(int offFormation, int offSet, int offPlay, int defFormation, int defSet, int defPlay);
  void ResolveKick(int offFormation, int offSet, int offPlay, int defFormation, int defSet, int defPlay);

  // The pass outcomes. `defender` is kNoSlot when nobody covered.
  void SetPassCompleted(int receiver, int defender, int depth);
  void SetPassIncomplete(int receiver, int defender);
  void SetPassIntercepted(int receiver, int defender, int depth);

  // Each defender's coverage kind (routeStyle), man target and zone box,
  // from his script for the defensive play against an offensive set.
  void LoadDefenseScripts(int defPlay, int offSet);
  // The strengths of the run, and the roll of its gain into runGain.
  int OffenseRunStrength();
  int DefenseRunStrength(int defSet);
  void RollRunGain(int low, int high, int offenseStrength, int defenseStrength);
  // Marks the offensive slots that take part in the run (runInvolved) and
  // makes the highest of slots 5-10 among them the carrier.
  void MarkRunInvolvement();

  // The game clock of a simulated game: `seconds` off the clock (when it
  // runs), the ends of quarters, half time and overtime; `stop` stops the
  // clock after the play.
  void AdvanceSimulatedClock(int seconds, int stop);
  // A new quarter's clock: stopped, at the quarter's length.
  void ResetQuarterClock();

  // What the resolution hands the clock.
  int16_t playSeconds = 0;
  int16_t clockStops = 0;
  int8_t runGain = 0;
  // Set at every quarter end.
  int16_t quarterEnded = 0;
  // An overtime period is being played.
  uint8_t overtime = 0;

  uint8_t gameInProgress = 0;  // a game is being played
  uint8_t weekRunning = 0;     // games remain to be started
  // The week's game entries: the one the box score shows and the one after
  // it (the week's game count stands for the end of the week).
  int shownGame = -1;
  int nextGame = -1;
  BoxScoreBlock box;
  // The .SRT file in memory; null when it could not be read, and then
  // nothing is counted or written back this week.
  std::unique_ptr<TallyWords> tallyBuffer;
  // Snaps resolved and games finished since Enter.
  long snapsPlayed = 0;
  int gamesPlayed = 0;

 protected:
  void RunOffBetweenPlays(int seconds) override { AdvanceSimulatedClock(seconds, 0); }

 private:
  void PassClock(bool completed);
  // The week's next open game into the sides and prepared as a new game;
  // false when none is left.
  bool StartNextGame();
  // The end of a finished game: result, statistics, box score.
  void FinishGame();
  // The entry after `entry` that holds a game, or the week's end.
  int NextGameEntry(int entry) const;
  // The box score page's copy of the shown game and its buttons.
  void RefreshBoxScore();
  void ReadTallies();
  void WriteTallies();

  std::unique_ptr<Schedule> schedule_;
  Panel* panel_ = nullptr;
  int week_ = 0;
  bool gameToStore_ = false;
};

}  // namespace hm
