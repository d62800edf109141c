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

#include "match/match_screen.h"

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

class SimulatedGameScreen : public MatchScreen {
 public:
  SimulatedGameScreen() = default;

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
  // Set at every quarter end, and whether an overtime period is being
  // played.
  int16_t quarterEnded = 0;

 protected:
  void RunOffBetweenPlays(int seconds) override { AdvanceSimulatedClock(seconds, 0); }

 private:
  void PassClock(bool completed);
};

}  // namespace hm
