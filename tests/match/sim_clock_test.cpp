/*
 * Checks the simulated game's clock: how AdvanceSimulatedClock runs seconds off the quarter and
 * what happens when a quarter runs out. Each test writes the shared match state and the two
 * playbook sides through Match() and Playbooks(), sets a clock and a score, advances the clock,
 * then reads back the quarter, the game status, the points per quarter and the time-outs. The
 * screen's clockStopped flag has to be cleared before an advance, or no time runs. SetUp and
 * TearDown reset the shared tables so that no test sees another's state.
 */
#include <gtest/gtest.h>

#include <memory>

#include "field/play_stats.h"
#include "match/match_state.h"
#include "match/simulated_game_screen.h"
#include "playbook/play_setup.h"

namespace hm {
namespace {

class SimClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Match().Reset();
    Playbooks().Reset();
    CurrentPlayStats().Reset();
    MatchState& m = Match().state;
    m.simulatedGame = 1;
    m.quarter = 1;
    m.quarterLength = 15;
    screen_ = std::make_unique<SimulatedGameScreen>();
    // The first test's opening checks show the clock left at the 15-minute quarter length and
    // stopped.
    screen_->ResetQuarterClock();
  }
  void TearDown() override {
    Match().Reset();
    Playbooks().Reset();
  }
  void Clock(int minutes, int seconds) {
    Match().state.minutesLeft = static_cast<int16_t>(minutes);
    Match().state.secondsLeft = static_cast<int16_t>(seconds);
  }
  void Scores(int a, int b) {
    Playbooks().sides[0].score = static_cast<int16_t>(a);
    Playbooks().sides[1].score = static_cast<int16_t>(b);
  }
  std::unique_ptr<SimulatedGameScreen> screen_;
};

TEST_F(SimClockTest, RunsOnlyWhileNotStopped) {
  MatchState& m = Match().state;
  EXPECT_EQ(screen_->clockStopped, 1);
  EXPECT_EQ(m.minutesLeft, 15);
  screen_->AdvanceSimulatedClock(30, 0);  // stopped: nothing
  EXPECT_EQ(m.minutesLeft, 15);
  struct Case {
    int minutes, seconds, take, minutesAfter, secondsAfter;
  };
  // Worked case: 3:20 less 85 seconds is 200 - 85 = 115 seconds, read as 1:55. Taking more than is
  // left ends the quarter instead of going below zero.
  for (const Case& c : std::initializer_list<Case>{{15, 0, 7, 14, 53},
                                                   {3, 20, 20, 3, 0},
                                                   {3, 20, 85, 1, 55},
                                                   {0, 40, 45, 0, 0},
                                                   {1, 10, 130, 0, 0},
                                                   {2, 5, 0, 2, 5}}) {
    Clock(c.minutes, c.seconds);
    // Cleared every time, because a quarter's end stops the clock again.
    screen_->clockStopped = 0;
    screen_->AdvanceSimulatedClock(c.take, 0);
    if (c.minutesAfter == 0 && c.secondsAfter == 0) {
      // The quarter ended and the clock of the next one is set.
      EXPECT_EQ(m.minutesLeft, 15) << c.minutes << ":" << c.seconds << " - " << c.take;
    } else {
      EXPECT_EQ(m.minutesLeft, c.minutesAfter) << c.minutes << ":" << c.seconds << " - " << c.take;
      EXPECT_EQ(m.secondsLeft, c.secondsAfter) << c.minutes << ":" << c.seconds << " - " << c.take;
    }
    // Put back to the first quarter so that a case which ended the quarter does not carry into the
    // next case.
    m.quarter = 1;
  }
  // A play that stops the clock keeps it stopped for the run-off.
  Clock(10, 0);
  screen_->clockStopped = 0;
  // A second argument of 1 marks a play that stops the clock. Its 6 seconds still run (10:00 to
  // 9:54), then the clock stays stopped, so the 28 seconds after it are not taken.
  screen_->AdvanceSimulatedClock(6, 1);
  EXPECT_EQ(screen_->clockStopped, 1);
  screen_->AdvanceSimulatedClock(28, 0);
  EXPECT_EQ(m.minutesLeft, 9);
  EXPECT_EQ(m.secondsLeft, 54);
}

TEST_F(SimClockTest, QuarterEndsHalfTimeAndPoints) {
  MatchState& m = Match().state;
  auto endQuarter = [&] {
    Clock(0, 5);
    screen_->clockStopped = 0;
    screen_->AdvanceSimulatedClock(9, 0);
  };
  Scores(7, 3);
  endQuarter();
  EXPECT_EQ(m.quarter, 2);
  EXPECT_EQ(screen_->quarterEnded, 1);
  EXPECT_EQ(screen_->gameStatus, kGamePlaying);
  EXPECT_EQ(screen_->clockStopped, 1);
  EXPECT_EQ(m.minutesLeft, 15);
  // quarterPoints keeps the points scored within the quarter just ended: 7 and 3 here, then 14 - 7
  // = 7 and 3 - 3 = 0 after the second quarter.
  EXPECT_EQ(Playbooks().sides[0].quarterPoints[0], 7);
  EXPECT_EQ(Playbooks().sides[1].quarterPoints[0], 3);

  Scores(14, 3);
  // Spent first so the check after half time shows both sides given three time-outs again.
  Playbooks().sides[0].timeOutsLeft = 0;
  endQuarter();
  EXPECT_EQ(m.quarter, 3);
  EXPECT_EQ(screen_->gameStatus, kGameHalfTime);
  EXPECT_EQ(Playbooks().sides[0].quarterPoints[1], 7);
  EXPECT_EQ(Playbooks().sides[1].quarterPoints[1], 0);
  EXPECT_EQ(Playbooks().sides[0].timeOutsLeft, 3);
  EXPECT_EQ(Playbooks().sides[1].timeOutsLeft, 3);

  screen_->gameStatus = kGamePlaying;
  Scores(14, 10);
  endQuarter();
  EXPECT_EQ(m.quarter, 4);
  EXPECT_EQ(Playbooks().sides[1].quarterPoints[2], 7);

  // A try after a touchdown is played at 0:00, and takes no time.
  Scores(14, 16);
  // With a try pending, the 9 seconds are not taken from 0:05. At 0:00 the quarter does not end
  // until the try is played.
  m.extraPointPending = 1;
  endQuarter();
  EXPECT_EQ(m.secondsLeft, 5);
  Clock(0, 0);
  screen_->AdvanceSimulatedClock(9, 0);
  EXPECT_EQ(m.quarter, 4);
  EXPECT_EQ(m.minutesLeft, 0);
  m.extraPointPending = 0;
  Scores(14, 17);
  endQuarter();
  // 17-14 is not a tie, so the end of the fourth quarter is the end of the game.
  EXPECT_EQ(m.quarter, 5);
  EXPECT_EQ(screen_->gameStatus, kGameOver);
  EXPECT_EQ(Playbooks().sides[1].quarterPoints[3], 7);
}

TEST_F(SimClockTest, OvertimeAfterATieAndAgain) {
  MatchState& m = Match().state;
  m.quarter = 4;
  Scores(10, 10);
  m.yardLine = 64;
  Clock(0, 3);
  screen_->clockStopped = 0;
  screen_->AdvanceSimulatedClock(8, 0);
  EXPECT_EQ(m.quarter, 5);
  EXPECT_EQ(screen_->gameStatus, kGameOvertimeBegins);
  // Overtime opens with a kick-off pending, first and ten at the 30, and two time-outs each. With
  // no earlier quarter's points recorded, all 10 of the home side's points count to the fourth
  // quarter.
  EXPECT_EQ(m.yardLine, 30);
  EXPECT_EQ(m.down, 1);
  EXPECT_EQ(m.yardsToGo, 10);
  EXPECT_EQ(m.kickoffPending, 1);
  EXPECT_EQ(Playbooks().sides[0].timeOutsLeft, 2);
  EXPECT_EQ(Playbooks().sides[1].quarterPoints[3], 10);

  // Still tied at the end of the period: another period.
  screen_->gameStatus = kGamePlaying;
  m.kickoffPending = 0;
  Clock(0, 3);
  screen_->clockStopped = 0;
  screen_->AdvanceSimulatedClock(8, 0);
  EXPECT_EQ(m.quarter, 5);
  EXPECT_EQ(screen_->gameStatus, kGameOvertimeBegins);
  EXPECT_EQ(m.kickoffPending, 1);

  // Any score in overtime ends the game, whatever the clock.
  screen_->gameStatus = kGamePlaying;
  Scores(13, 10);
  Clock(9, 0);
  screen_->AdvanceSimulatedClock(5, 0);
  EXPECT_EQ(screen_->gameStatus, kGameOver);
}

}  // namespace
}  // namespace hm
