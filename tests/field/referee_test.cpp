// The whistle, penalties and the resolution of a play: spots, downs,
// possession and the next play's kind.
#include <gtest/gtest.h>

#include <functional>

#include "field/match_state.h"
#include "field/play_phases.h"
#include "field/play_rules.h"
#include "field/referee.h"
#include "field/sound_events.h"
#include "tests/field/field_fixture.h"

namespace hm {
namespace {

class RefereeTest : public FieldTest {
 protected:
  // Every test starts with sound events cleared, penalties enabled and first and ten from -20 yd
  // toward +x, with the line at -10 yd.
  void SetUp() override {
    FieldTest::SetUp();
    SoundEvents().Reset();
    NumberRecords();
    Match().options[kOptionPenalties] = 1;
    Situation(0, -20 * kYard, 1, -10 * kYard);
  }
  void TearDown() override {
    SoundEvents().Reset();
    FieldTest::TearDown();
  }
  // Puts the play live and snapped, with no return mark and only the ball-in-play result set.
  // Direction 0 drives toward +x and direction 1 toward -x.
  static void Situation(uint8_t direction, Fixed x, int down, Fixed line) {
    PlayState& s = Play();
    s.playDirection = direction;
    s.scrimmageX = x;
    s.down = down;
    s.firstDownLine = line;
    s.returnMark = kNoMark;
    s.playPhase = kPhaseLive;
    s.ballSnapped = 1;
    s.playResult = PlayResultBits{};
    SetResult(kResultBallInPlay);
  }
  static void Results(std::initializer_list<ResultBit> bits) {
    for (ResultBit b : bits) SetResult(b);
  }
};

TEST_F(RefereeTest, PenaltiesAndHalfTheDistance) {
  struct Case {
    const char* what;
    uint8_t id;
    uint8_t direction;
    Fixed x;
    Fixed line;
    uint8_t option;
    Fixed spot;
    int down;
    int32_t signal;
    Fixed yards;
  };
  const Case cases[] = {
      {"offside at the own 30", kPenaltyOffside, 0, -20 * kYard, -10 * kYard, 1, -15 * kYard, 2, 0, 5 * kYard},
      {"delay of game at the own 4", kPenaltyDelayOfGame, 0, -46 * kYard, -36 * kYard, 1, -48 * kYard, 2, 0, -2 * kYard},
      {"offside at the opponents' 6", kPenaltyOffside, 0, 44 * kYard, kGoalToGo, 1, 47 * kYard, 2, 0, 3 * kYard},
      {"reaching the line", kPenaltyEncroachment, 0, -20 * kYard, -16 * kYard, 1, -15 * kYard, 1, kSignalFirstDown, 5 * kYard},
      {"penalties off", kPenaltyOffside, 0, -20 * kYard, -18 * kYard, 0, -20 * kYard, 2, 0, 0},
      {"offside toward -x", kPenaltyOffside, 1, 20 * kYard, 10 * kYard, 1, 15 * kYard, 2, 0, 5 * kYard},
      {"delay toward -x at the own 4", kPenaltyDelayOfGame, 1, 46 * kYard, 36 * kYard, 1, 48 * kYard, 2, 0, -2 * kYard},
  };
  for (const Case& c : cases) {
    // SetUp runs again for each case so nothing is carried from the previous case.
    SetUp();
    // Each case is second down, so a replayed down stays at 2 and a first down shows as 1.
    Situation(c.direction, c.x, 2, c.line);
    Match().options[kOptionPenalties] = c.option;
    Play().penaltyId = c.id;
    BlowWhistle();
    const PlayState& s = Play();
    // Every case ends the play and stops the clock, even with penalties off (spot unchanged, no
    // yards).
    EXPECT_TRUE(HasResult(kResultPlayOver)) << c.what;
    EXPECT_EQ(s.nextSpotX, c.spot) << c.what;
    EXPECT_EQ(s.down, c.down) << c.what;
    EXPECT_EQ(Match().state.refereeSignal, c.signal) << c.what;
    EXPECT_EQ(s.playYards, c.yards) << c.what;
    EXPECT_EQ(s.clockStopFlag, 1) << c.what;
  }
}

// A forward pass with no catch is incomplete: the down goes from 1 to 2 and the ball is dead.
TEST_F(RefereeTest, OneWhistleAPlay) {
  PlayState& s = Play();
  Results({kResultForwardPass});
  s.playTick = 10;
  BlowWhistle();
  EXPECT_EQ(s.playPhase, kPhaseWhistle);
  // The post-play end is the whistle tick plus 120: 10 + 120 = 130.
  EXPECT_EQ(s.postPlayEndTick, 130);
  EXPECT_EQ(s.down, 2);
  EXPECT_NE(s.ballFlags & kBallDead, 0);
  s.playTick = 50;
  s.playPhase = kPhaseAfterPlay;
  // A second whistle in the after-play phase changes neither the end tick nor the down.
  BlowWhistle();
  EXPECT_EQ(s.postPlayEndTick, 130);
  EXPECT_EQ(s.down, 2);
  EXPECT_EQ(s.playPhase, kPhaseAfterPlay);
}

TEST_F(RefereeTest, DelayOfGame) {
  // During the walk to the spots: the play ends before the snap and the
  // down is replayed five yards back.
  PlayState& s = Play();
  // Third down at -20 yd toward +x, before the snap.
  Situation(0, -20 * kYard, 3, -12 * kYard);
  s.playPhase = kPhasePreSnap;
  s.ballSnapped = 0;
  s.playResult = PlayResultBits{};
  CallDelayOfGame();
  EXPECT_TRUE(HasResult(kResultPlayOver));
  // Five yards back toward -x gives -25 yd, and the third down is replayed.
  EXPECT_EQ(s.nextSpotX, -25 * kYard);
  EXPECT_EQ(s.down, 3);
  // Between plays: the ball moves at once and the scoreboard follows.
  SetUp();
  // Second down at 10 yd toward -x, line at 2 yd.
  Situation(1, 10 * kYard, 2, 2 * kYard);
  s.playPhase = kPhaseIdle;
  s.playResult = PlayResultBits{};
  // In the idle phase the play is not ended; the scrimmage spot and ball move at once.
  CallDelayOfGame();
  EXPECT_FALSE(HasResult(kResultPlayOver));
  // Back toward +x: 10 + 5 = 15 yd.
  EXPECT_EQ(s.scrimmageX, 15 * kYard);
  EXPECT_EQ(Obj(kBallIndex).posX, 15 * kYard);
  // The yard line counts from the offence's own goal: driving toward -x from 15 yd gives 50 - 15 =
  // 35. To go is 15 - 2 = 13.
  EXPECT_EQ(Match().state.yardLine, 35);
  EXPECT_EQ(Match().state.yardsToGo, 13);
  EXPECT_EQ(Match().state.down, 2);
}

TEST_F(RefereeTest, SpotsDownsAndPossession) {
  struct Case {
    const char* what;
    std::function<void()> play;
    Fixed spotX, spotY;
    int down;
    uint8_t offenseSide;
    Fixed line;
    int32_t signal;
  };
  PlayState& s = Play();
  // A gain that exactly reaches the line is a first down, one unit short is not, and a pushed-back
  // carrier is spotted at his forward progress. Kicks that end out or in the end zone give the
  // receivers the spot the cases list. A missed field goal goes to the spot 7 yd behind the
  // scrimmage line, but no nearer their goal than the last case's 30 yd.
  const Case cases[] = {
      {"gain to the line exactly", [&] { Situation(0, -30 * kYard, 1, -20 * kYard); Results({kResultCaught, kResultOffenceHolds}); s.progressX = s.deadBallX = -20 * kYard; },
       -20 * kYard, 0, 1, 0, -10 * kYard, kSignalFirstDown},
      {"a unit short", [&] { Situation(0, -30 * kYard, 1, -20 * kYard); Results({kResultCaught, kResultOffenceHolds}); s.progressX = s.deadBallX = -20 * kYard - 1; },
       -20 * kYard - 1, 0, 2, 0, -20 * kYard, 0},
      {"pushed back: the forward-progress spot", [&] { Results({kResultCaught, kResultOffenceHolds}); s.progressX = -15 * kYard; s.deadBallX = -18 * kYard; },
       -15 * kYard, 0, 2, 0, -10 * kYard, 0},
      {"fourth-down incomplete pass", [&] { Situation(0, -20 * kYard, 4, -12 * kYard); Results({kResultForwardPass}); },
       -20 * kYard, 0, 1, 1, -30 * kYard, 0},
      {"punt out of bounds", [&] { Results({kResultPunt, kResultOutOfBounds}); s.deadBallX = 20 * kYard; s.deadBallY = 27 * kYard; },
       20 * kYard, kHashMarkY, 1, 1, 10 * kYard, 0},
      {"kick-off out at the receivers' 10", [&] { Results({kResultKickOff, kResultKickedOff, kResultOutOfBounds}); s.deadBallX = 40 * kYard; },
       10 * kYard, 0, 1, 1, 0, 0},
      {"kick-off out at the receivers' 45", [&] { Results({kResultKickOff, kResultKickedOff, kResultOutOfBounds}); s.deadBallX = 5 * kYard; },
       5 * kYard, 0, 1, 1, -5 * kYard, 0},
      {"kick-off into the end zone", [&] { Results({kResultKickOff, kResultKickedOff, kResultInEndZone}); s.deadBallX = 55 * kYard; },
       30 * kYard, 0, 1, 1, 20 * kYard, 0},
      {"missed field goal from the 25", [&] { Situation(0, 25 * kYard, 4, 30 * kYard); Results({kResultPlaceKick}); },
       18 * kYard, 0, 1, 1, 8 * kYard, kSignalKickNoGood},
      {"missed field goal from the 15", [&] { Situation(0, 35 * kYard, 4, 40 * kYard); Results({kResultPlaceKick}); },
       28 * kYard, 0, 1, 1, 18 * kYard, kSignalKickNoGood},
      {"missed field goal from the 8", [&] { Situation(0, 42 * kYard, 4, kGoalToGo); Results({kResultPlaceKick}); },
       30 * kYard, 0, 1, 1, 20 * kYard, kSignalKickNoGood},
      {"field goal good", [&] { Situation(0, 25 * kYard, 4, 30 * kYard); Results({kResultPlaceKick, kResultKickGood}); },
       -20 * kYard, 0, 1, 0, -10 * kYard, kSignalKickGood},
      {"safety in the own end zone", [&] { Results({kResultCaught, kResultOffenceHolds, kResultInEndZone}); s.deadBallX = -52 * kYard; s.progressX = -51 * kYard; },
       -30 * kYard, 0, 1, 0, -20 * kYard, kSignalSafety},
      {"return downed in the returners' end zone", [&] { Results({kResultCaught, kResultPossessionChanged, kResultReturned, kResultInEndZone}); s.deadBallX = s.progressX = 52 * kYard; s.returnMark = 45 * kYard; },
       30 * kYard, 0, 1, 1, 20 * kYard, kSignalSafety},
      {"punt returned for a touchdown", [&] { Results({kResultPunt, kResultCaught, kResultPossessionChanged, kResultTouchdown}); },
       -48 * kYard, 0, 1, 1, kGoalToGo, kSignalTouchdown},
  };
  for (const Case& c : cases) {
    // Each case runs on a fresh default situation unless its own lambda sets another.
    SetUp();
    // The lambda sets result bits and dead-ball spots only; BlowWhistle then derives spot, down,
    // side, line and signal.
    c.play();
    BlowWhistle();
    EXPECT_EQ(s.nextSpotX, c.spotX) << c.what;
    EXPECT_EQ(s.nextSpotY, c.spotY) << c.what;
    EXPECT_EQ(s.down, c.down) << c.what;
    EXPECT_EQ(s.offenseSide, c.offenseSide) << c.what;
    EXPECT_EQ(s.firstDownLine, c.line) << c.what;
    EXPECT_EQ(Match().state.refereeSignal, c.signal) << c.what;
  }
  // The next plays: a free kick by the side that conceded the safety, a
  // kick-off after a field goal, a try after a touchdown.
  SetUp();
  // A dead ball at -52 yd, behind the offence's goal, is a safety, and the next play is a free
  // kick.
  Results({kResultCaught, kResultOffenceHolds, kResultInEndZone});
  s.deadBallX = s.progressX = -52 * kYard;
  BlowWhistle();
  EXPECT_TRUE(TestResult(s.nextPlayResult, kResultSafetyKick));
  EXPECT_TRUE(HasResult(kResultSafety));
  SetUp();
  // After a touchdown the next play is a try, the play's yards are reset to 0, and the direction
  // follows the scoring side toward -x.
  Results({kResultPunt, kResultCaught, kResultPossessionChanged, kResultTouchdown});
  BlowWhistle();
  EXPECT_TRUE(TestResult(s.nextPlayResult, kResultTry));
  EXPECT_EQ(s.playYards, 0);
  EXPECT_EQ(s.playDirection, 1);
}

TEST_F(RefereeTest, TryAndKickOffSetUp) {
  PlayState& s = Play();
  // Side 1 drives toward -x and tries from -48 yd.
  Situation(1, -48 * kYard, 1, kGoalToGo);
  Results({kResultTry, kResultPlaceKick, kResultKickGood});
  s.offenseSide = 1;
  BlowWhistle();
  EXPECT_EQ(Match().state.refereeSignal, kSignalKickGood);
  EXPECT_TRUE(TestResult(s.nextPlayResult, kResultKickOff));
  // Side 1 defends the goal at +50 yd, so its 30 is at 20 yd.
  EXPECT_EQ(s.nextSpotX, 20 * kYard);  // the same side kicks off from its 30
  EXPECT_EQ(s.offenseSide, 1);

  Match().state.goalFlip = 1;
  // Setting up the kick-off places scrimmage and ball at that spot, marks the kick-off and
  // receivers-advance results, and stops the clock without ending the play.
  SetUpKickoff();
  EXPECT_EQ(s.playDirection, 1);
  EXPECT_EQ(s.scrimmageX, 20 * kYard);
  EXPECT_EQ(Obj(kBallIndex).posX, 20 * kYard);
  EXPECT_TRUE(HasResult(kResultKickOff));
  EXPECT_TRUE(HasResult(kResultReceiversAdvance));
  EXPECT_FALSE(HasResult(kResultPlayOver));
  EXPECT_EQ(s.clockStopFlag, 1);
}

TEST_F(RefereeTest, SpotHelpersScoreboardAndEnds) {
  PlayState& s = Play();
  // The spot -55 yd comes back to -30 yd, and y = 8 yd is held to the hash mark.
  SetNextSpot(-55 * kYard, 8 * kYard);
  EXPECT_EQ(s.nextSpotX, -30 * kYard);
  EXPECT_EQ(s.nextSpotY, kHashMarkY);
  struct Round {
    Fixed v;
    int yards;
  };
  // The raw values fix how RoundYards treats same-size positive and negative inputs, and a small
  // positive input that rounds to 0.
  for (const Round& r : {Round{294912, 5}, Round{-294912, -4}, Round{-301466, -4}, Round{0x7FFF, 0}}) {
    EXPECT_EQ(RoundYards(r.v), r.yards) << r.v;
  }
  // Records 1 to 11 and 12 to 22 each map to slots 0 to 10; record 0 maps to slot 0.
  EXPECT_EQ(SlotOfIndex(1), 0);
  EXPECT_EQ(SlotOfIndex(11), 10);
  EXPECT_EQ(SlotOfIndex(12), 0);
  EXPECT_EQ(SlotOfIndex(22), 10);
  EXPECT_EQ(SlotOfIndex(0), 0);

  // First and goal at the opponents' 8.
  s.nextSpotX = 42 * kYard;
  // From 42 yd a ten-yard line would fall past the goal at 50 yd, so it becomes goal to go.
  NewFirstDown();
  EXPECT_EQ(s.firstDownLine, kGoalToGo);
  s.scrimmageX = 42 * kYard;
  s.offenseSide = 1;
  UpdateMatchFromPlay();
  // Toward +x from 42 yd gives 50 + 42 = 92 yards from the own goal, with 8 to go.
  EXPECT_EQ(Match().state.yardLine, 92);
  EXPECT_EQ(Match().state.yardsToGo, 8);
  EXPECT_EQ(Match().state.possessionSide, 1);
  // Switching ends mirrors the scrimmage spot to -42 yd and flips the direction, so the displayed
  // yard line is still 92.
  SwitchEnds();
  EXPECT_EQ(s.firstDownLine, kGoalToGo);
  EXPECT_EQ(s.scrimmageX, -42 * kYard);
  EXPECT_EQ(s.playDirection, 1);
  UpdateMatchFromPlay();
  EXPECT_EQ(Match().state.yardLine, 92);
  // Inches to go show as 1.
  s.firstDownLine = -42 * kYard - kYard / 2;
  UpdateMatchFromPlay();
  // Half a yard to go is shown as 1, not 0.
  EXPECT_EQ(Match().state.yardsToGo, 1);
}

}  // namespace
}  // namespace hm
