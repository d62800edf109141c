// The shown game's clocks: the game clock and its stops, the two-minute
// warning, the ends of quarters, half time, overtime and sudden death, and
// the play clock's delay of game.
#include <gtest/gtest.h>

#include <string>

#include "field/on_field.h"
#include "field/play_phases.h"
#include "field/referee.h"
#include "match/game_core.h"
#include "match/game_statistics.h"
#include "match/match_screen.h"
#include "match/match_state.h"
#include "playbook/play_setup.h"

namespace hm {
namespace {

// Records what the game core reports through its hooks, so tests can check counts and last values.
// lastTimeOut starts at -1 so a test can tell a call that was never made from a call with last
// false, which stores 0.
class CountingHooks : public GameCoreHooks {
 public:
  void SayTwoMinuteWarning() override { ++warnings; }
  void SayQuarterEnd(int quarter) override { endedQuarter = quarter; }
  // The side argument is ignored; only whether this was the side's last time-out is kept, as 1 or
  // 0.
  void SayTimeOut(int, bool last) override { lastTimeOut = last ? 1 : 0; }
  int warnings = 0;
  int endedQuarter = 0;
  int lastTimeOut = -1;
};

class GameClockTest : public ::testing::Test {
 protected:
  // Every piece of state the core reads is a shared singleton, so each is reset here. The baseline
  // is a 3-minute quarter with 3:00 left in the first quarter, a 40-second play clock and three
  // time-outs for each side.
  void SetUp() override {
    Match().Reset();
    Field().Reset();
    Playbooks().Reset();
    GameStats().Reset();
    Match().options[kOptionReferees] = 1;
    MatchState& m = Match().state;
    m.quarterLength = 3;
    m.quarter = 1;
    m.minutesLeft = 3;
    m.playClock = 40;
    m.openingKickingSide = 0;
    for (TeamPlaybook& s : Playbooks().sides) s.timeOutsLeft = 3;
    screen_.clockStopped = 0;
    screen_.gameStatus = kGamePlaying;
    screen_.ClearExitCode();
    // hooks_ is reassigned in place rather than replaced, so the address handed to the core keeps
    // pointing at the same object when SetUp runs again for each table case.
    hooks_ = CountingHooks{};
    // Assigning a new core destroys the one left by an earlier SetUp call.
    core_ = std::make_unique<GameCore>(screen_, &hooks_);
  }
  void TearDown() override {
    // The core goes first, before the shared state it works on is reset.
    core_.reset();
    Match().Reset();
    Field().Reset();
    Playbooks().Reset();
  }

  // Side 0 takes the visitor's score and side 1 the home score, narrowed to int16_t.
  void SetScores(int visitor, int home) {
    Playbooks().sides[0].score = static_cast<int16_t>(visitor);
    Playbooks().sides[1].score = static_cast<int16_t>(home);
  }

  MatchScreen screen_;
  CountingHooks hooks_;
  std::unique_ptr<GameCore> core_;
};

TEST_F(GameClockTest, TheGameClockByQuarterPhaseAndStops) {
  struct Case {
    const char* what;
    int quarter, minutes, seconds;
    uint8_t phase;
    // tryPending sets the try bit in the play result before the clock runs.
    bool stopped, tryPending, runOffCharged;
    // Seconds handed to AdvanceGameClock.
    int elapsed;
    // Afterwards.
    int quarterAfter, minutesAfter, secondsAfter;
    uint8_t phaseAfter;
    bool warned;
  };
  // For example, 2:10 less 27 seconds is 1:43, which the first-quarter case keeps. In the second
  // quarter the clock stops at 2:00 instead, the phase moves to kPhaseNextPlay and the warning is
  // given. In the borrow case, 1:05 less 10 gives 0:55; in the last case, 0:30 less 75 stops at
  // 0:00.
  const Case cases[] = {
      {"a run-off from 2:10 in the second quarter stops at 2:00 and the warning follows", 2, 2, 10, kPhaseIdle,
       false, false, false, 27, 2, 2, 0, kPhaseNextPlay, true},
      {"the same run-off in the first quarter runs on", 1, 2, 10, kPhaseIdle, false, false, false, 27, 1, 1, 43,
       kPhaseIdle, false},
      {"a second that crosses the two-minute mark while the ball is live waits for the play", 4, 2, 0,
       kPhaseLive, false, false, false, 1, 4, 1, 59, kPhaseLive, false},
      {"inside two minutes after the play the warning comes", 4, 1, 59, kPhasePause, true, false, false, 0, 4, 1,
       59, kPhasePause, true},
      {"a play running out the clock keeps its quarter while the ball is live", 1, 0, 1, kPhaseLive, false, false,
       false, 1, 1, 0, 0, kPhaseLive, false},
      {"and while the play is being finished", 1, 0, 0, kPhasePause, true, false, false, 0, 1, 0, 0, kPhasePause,
       false},
      {"between plays 0:00 ends the quarter", 1, 0, 0, kPhaseIdle, true, false, false, 0, 2, 3, 0, kPhaseNextPlay,
       false},
      {"a try at 0:00 is still played", 3, 0, 0, kPhaseIdle, true, true, false, 0, 3, 0, 0, kPhaseIdle, false},
      {"a stopped clock keeps its time", 1, 1, 0, kPhaseAwaitSnap, true, false, false, 1, 1, 1, 0,
       kPhaseAwaitSnap, false},
      {"a charged run-off holds the clock until the snap", 1, 1, 0, kPhaseIdle, false, false, true, 1, 1, 1, 0,
       kPhaseIdle, false},
      {"seconds borrow from the minutes", 3, 1, 5, kPhaseLive, false, false, false, 10, 3, 0, 55, kPhaseLive,
       false},
      {"more time than is left stops at 0:00", 3, 0, 30, kPhaseLive, false, false, false, 75, 3, 0, 0, kPhaseLive,
       false},
  };
  for (const Case& c : cases) {
    // Each case starts over from SetUp, which rebuilds the shared state, the hooks and the core,
    // so warning counts do not carry from one case into the next.
    SetUp();
    MatchState& m = Match().state;
    m.quarter = static_cast<int16_t>(c.quarter);
    m.minutesLeft = static_cast<int16_t>(c.minutes);
    m.secondsLeft = static_cast<int16_t>(c.seconds);
    m.runOffCharged = c.runOffCharged;
    Play().playPhase = c.phase;
    Play().clockStopFlag = c.stopped;
    screen_.clockStopped = c.stopped;
    if (c.tryPending) Play().playResult.Set(kResultTry.byte, kResultTry.bit);
    core_->AdvanceGameClock(c.elapsed);
    EXPECT_EQ(m.quarter, c.quarterAfter) << c.what;
    EXPECT_EQ(m.minutesLeft, c.minutesAfter) << c.what;
    EXPECT_EQ(m.secondsLeft, c.secondsAfter) << c.what;
    EXPECT_EQ(Play().playPhase, c.phaseAfter) << c.what;
    EXPECT_EQ(hooks_.warnings, c.warned ? 1 : 0) << c.what;
    EXPECT_EQ(m.twoMinuteWarningGiven, c.warned ? 1 : 0) << c.what;
    // A warning also stops the clock and restores a full 40-second play clock.
    if (c.warned) {
      EXPECT_EQ(Play().clockStopFlag, 1) << c.what;
      EXPECT_EQ(m.playClock, 40) << c.what;
    }
  }
}

TEST_F(GameClockTest, AFrameAddsAtMostOneSecond) {
  MatchState& m = Match().state;
  m.minutesLeft = 1;
  // 250 hundredths is two and a half seconds, yet the clock goes only from 1:00 to 0:59 and the
  // play clock from 40 to 39.
  core_->Frame(250, 1);
  EXPECT_EQ(m.secondsLeft, 59);
  EXPECT_EQ(m.playClock, 39);
  // Thirty frames of 3 or 4 hundredths make one second.
  for (int f = 0; f < 30; ++f) core_->Frame((f + 1) * 100 / 30 - f * 100 / 30, 2);
  EXPECT_EQ(m.secondsLeft, 58);
}

TEST_F(GameClockTest, DelayOfGameComesTheSecondAfterThePlayClockShowsZero) {
  MatchState& m = Match().state;
  // Between plays: the round redraws.
  Play().playPhase = kPhaseIdle;
  m.playClock = 1;
  // The first second only brings the play clock to 0; the penalty waits for the next tick.
  core_->AdvanceGameClock(1);
  EXPECT_EQ(m.playClock, 0);
  EXPECT_EQ(Play().penaltyId, kPenaltyNone);
  core_->AdvanceGameClock(1);
  EXPECT_EQ(m.playClock, 40);
  EXPECT_EQ(Play().penaltyId, kPenaltyDelayOfGame);
  EXPECT_EQ(core_->playCalling.playCallState, kCallPlayClockOut);
  // At the line: the whistle and the referee's signal.
  Play().penaltyId = kPenaltyNone;
  Play().playPhase = kPhaseAwaitSnap;
  m.playClock = 0;
  core_->AdvanceGameClock(1);
  EXPECT_EQ(m.playClock, 40);
  EXPECT_EQ(Play().penaltyId, kPenaltyDelayOfGame);
  EXPECT_EQ(m.refereeSignal, kSignalDelayOfGame);
  // A held play clock, and a kick-off, never run out.
  m.playClockHeld = 1;
  m.playClock = 0;
  core_->AdvanceGameClock(1);
  EXPECT_EQ(m.playClock, 0);
  m.playClockHeld = 0;
  m.kickoffPending = 1;
  core_->AdvanceGameClock(1);
  EXPECT_EQ(m.playClock, 0);
}

TEST_F(GameClockTest, HalfTimeTurnsTheGameOverToTheOtherKicker) {
  MatchState& m = Match().state;
  m.quarter = 2;
  m.possessionSide = 0;
  m.openingKickingSide = 0;  // side 1 received the opening kick-off
  Playbooks().sides[0].quarterPoints[0] = 3;
  Playbooks().sides[0].timeOutsLeft = 0;
  SetScores(10, 7);
  Play().playPhase = kPhaseIdle;
  screen_.clockStopped = 1;
  m.minutesLeft = 0;
  // Zero elapsed seconds is enough: at 0:00 between plays, with the clock stopped, the end of the
  // quarter is handled at once.
  core_->AdvanceGameClock(0);
  EXPECT_TRUE(core_->LeaveRequested());
  EXPECT_EQ(screen_.ExitCode(), 5);
  EXPECT_EQ(m.quarter, 3);
  EXPECT_EQ(m.possessionSide, 1);
  EXPECT_EQ(m.kickoffPending, 1);
  // Time-outs are restored from 0 back to 3 for the second half.
  EXPECT_EQ(Playbooks().sides[0].timeOutsLeft, 3);
  // Side 0's second-quarter points are its score of 10 less the 3 recorded for the first quarter,
  // so 7. Side 1 recorded nothing earlier, so its whole 7 falls in this entry.
  EXPECT_EQ(Playbooks().sides[0].quarterPoints[1], 7);
  EXPECT_EQ(Playbooks().sides[1].quarterPoints[1], 7);
  EXPECT_EQ(m.minutesLeft, 3);
  EXPECT_FALSE(m.gameOver);
}

TEST_F(GameClockTest, OvertimeAfterATieAndSuddenDeath) {
  MatchState& m = Match().state;
  // A tie at the end of the fourth quarter: an overtime period.
  m.quarter = 4;
  SetScores(14, 14);
  Play().playPhase = kPhaseIdle;
  screen_.clockStopped = 1;
  m.minutesLeft = 0;
  // Scores tied at the end of the fourth quarter keep the screen open and set the overtime status.
  // Play restarts with a kick-off from the 30, with 2 time-outs for each side.
  core_->AdvanceGameClock(0);
  EXPECT_EQ(m.quarter, 5);
  EXPECT_FALSE(core_->LeaveRequested());
  EXPECT_EQ(screen_.gameStatus, kGameOvertimeBegins);
  EXPECT_EQ(m.kickoffPending, 1);
  EXPECT_EQ(m.yardLine, 30);
  EXPECT_EQ(Playbooks().sides[0].timeOutsLeft, 2);
  EXPECT_EQ(Playbooks().sides[1].timeOutsLeft, 2);
  // Still tied when the period runs out: another one, still quarter 5.
  m.minutesLeft = 0;
  Play().playPhase = kPhaseIdle;
  // A second tied period keeps quarter 5 and resets the minutes to the 3-minute quarter length.
  core_->AdvanceGameClock(0);
  EXPECT_EQ(m.quarter, 5);
  EXPECT_EQ(m.minutesLeft, 3);
  EXPECT_FALSE(core_->LeaveRequested());
  // A score ends the game once the play is over, not before.
  SetScores(14, 17);
  // The score changes while the play is still being finished, so the game goes on until the phase
  // reaches kPhaseNextPlay.
  Play().playPhase = kPhasePause;
  core_->AdvanceGameClock(1);
  EXPECT_FALSE(core_->LeaveRequested());
  Play().playPhase = kPhaseNextPlay;
  core_->AdvanceGameClock(1);
  EXPECT_TRUE(core_->LeaveRequested());
  EXPECT_EQ(m.gameOver, 1);
  // Side 1's overtime points are its 17 less the 14 it had at the end of regulation, so 3.
  EXPECT_EQ(Playbooks().sides[1].overtimePoints, 3);
  EXPECT_EQ(Playbooks().sides[0].overtimePoints, 0);
}

TEST_F(GameClockTest, DifferentScoresAtTheEndOfTheFourthQuarterEndTheGame) {
  MatchState& m = Match().state;
  m.quarter = 4;
  SetScores(21, 20);
  Play().playPhase = kPhaseIdle;
  screen_.clockStopped = 1;
  m.minutesLeft = 0;
  core_->AdvanceGameClock(0);
  EXPECT_TRUE(core_->LeaveRequested());
  EXPECT_EQ(m.gameOver, 1);
  // No points were recorded for earlier quarters, so the fourth quarter's entry is side 0's whole
  // 21.
  EXPECT_EQ(Playbooks().sides[0].quarterPoints[3], 21);
}

TEST_F(GameClockTest, TheUsersTimeOutStopsTheClockUntilNoneAreLeft) {
  MatchState& m = Match().state;
  m.userSide = 1;
  // With the game paused, LiveStep acts only on the requested time-out, so the clock and play
  // clock change only because of it.
  m.paused = 1;  // no ticks: only the key acts
  Playbooks().sides[1].timeOutsLeft = 1;
  Play().playPhase = kPhaseAwaitSnap;
  m.playClock = 7;
  m.timeOutRequested = 1;
  // The field view is shown for this step.
  core_->SetPanel(MatchPanel::kFieldView, true);
  core_->LiveStep();
  EXPECT_EQ(m.timeOutRequested, 0);
  EXPECT_EQ(Playbooks().sides[1].timeOutsLeft, 0);
  // Side 1 spends its only time-out, so the hook reports it as the last one.
  EXPECT_EQ(hooks_.lastTimeOut, 1);
  EXPECT_EQ(Play().clockStopFlag, 1);
  EXPECT_EQ(m.playClock, 40);
  EXPECT_EQ(m.refereeSignal, kSignalTimeOut);
  EXPECT_EQ(Play().playPhase, kPhaseNextPlay);
  // None left, or the ball live: the key does nothing.
  for (uint8_t phase : {kPhaseAwaitSnap, kPhaseLive}) {
    Playbooks().sides[1].timeOutsLeft = phase == kPhaseLive ? 2 : 0;
    Play().playPhase = phase;
    m.refereeSignal = kSignalNone;
    m.timeOutRequested = 1;
    core_->LiveStep();
    EXPECT_EQ(m.refereeSignal, kSignalNone) << int{phase};
    EXPECT_EQ(Play().playPhase, phase) << int{phase};
  }
}

}  // namespace
}  // namespace hm
