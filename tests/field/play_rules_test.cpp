// The live-ball rules: what a landing, a touch or a catch does by the kind
// of ball in the air, the boundaries, the goal posts and possession.
#include <gtest/gtest.h>

#include "field/ball_flight.h"
#include "field/match_state.h"
#include "field/play_rules.h"
#include "field/referee.h"
#include "field/sound_events.h"
#include "tests/field/field_fixture.h"

namespace hm {
namespace {

class PlayRulesTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    SoundEvents().Reset();
    NumberRecords();
    PlayState& s = Play();
    s.ballSnapped = 1;
    s.playPhase = 4;
    s.scrimmageX = -20 * kYard;
    s.down = 1;
    s.firstDownLine = -10 * kYard;
    s.returnMark = kNoMark;
    for (int i = 1; i < kObjectCount; ++i) Obj(i).posX = -20 * kYard + (i > 11 ? kYard : -kYard);
  }
  void TearDown() override {
    SoundEvents().Reset();
    FieldTest::TearDown();
  }
  // The bits the snap of a scrimmage play sets.
  static void Snapped() {
    for (ResultBit b : {kResultBallInPlay, kResultKickersAdvance, kResultAnyCatcher, kResultKickersRecover}) SetResult(b);
  }
  static void Throw(Fixed velX) {
    Obj(kBallIndex).velX = velX;
    ClassifyPass();
  }
  static bool Over() { return HasResult(kResultPlayOver); }
};

TEST_F(PlayRulesTest, PassesLandingAndTaken) {
  // A forward pass that lands: incomplete, second down at the line.
  Snapped();
  Throw(kYard / 4);
  ASSERT_TRUE(HasResult(kResultForwardPass));
  BallLanded();
  EXPECT_TRUE(Over());
  EXPECT_EQ(Play().nextSpotX, -20 * kYard);
  EXPECT_EQ(Play().down, 2);

  // A backward pass that lands stays live; a defender may fall on it but
  // not run with it.
  SetUp();
  Snapped();
  Throw(-kYard / 4);
  ASSERT_TRUE(HasResult(kResultBackwardPass));
  BallLanded();
  EXPECT_FALSE(Over());
  EXPECT_FALSE(HasResult(kResultReceiversAdvance));
  GiveBall(Obj(14));
  EXPECT_TRUE(Over());
  EXPECT_EQ(Play().offenseSide, 1);  // resolved: the defence's ball now
  EXPECT_EQ(Play().playDirection, 1);

  // An offensive lineman cannot take a forward pass; after a backward pass
  // he can.
  SetUp();
  Snapped();
  Throw(kYard / 4);
  GiveBall(Obj(2));
  EXPECT_EQ(Play().ballFlags & kBallHeld, 0);
  EXPECT_FALSE(Over());
  Throw(-kYard / 4);
  GiveBall(Obj(2));
  EXPECT_EQ(Play().ballCarrier, 2);
  EXPECT_FALSE(Over());
}

TEST_F(PlayRulesTest, DefenderCatchingAForwardPass) {
  // No backward pass or kick before it: the play ends, nothing changes
  // hands and it counts as an incomplete pass.
  Snapped();
  Throw(kYard / 4);
  GiveBall(Obj(14));
  EXPECT_TRUE(Over());
  EXPECT_FALSE(HasResult(kResultPossessionChanged));
  EXPECT_EQ(Play().offenseSide, 0);
  EXPECT_EQ(Play().down, 2);
  EXPECT_EQ(Play().nextSpotX, -20 * kYard);

  // After a backward pass in the same play it is an interception he runs
  // back.
  SetUp();
  Snapped();
  Throw(-kYard / 4);
  Throw(kYard / 4);
  Obj(14).posX = -12 * kYard;
  GiveBall(Obj(14));
  EXPECT_FALSE(Over());
  EXPECT_EQ(Play().ballCarrier, 14);
  EXPECT_TRUE(HasResult(kResultPossessionChanged));
  EXPECT_EQ(Play().returnMark, -12 * kYard);
}

TEST_F(PlayRulesTest, PuntsAndKickOffs) {
  PlayState& s = Play();
  OnFieldObject& ball = Obj(kBallIndex);
  // Untouched in the field of play: it rolls on.
  Snapped();
  RecordPunt(Obj(6));
  ball.posX = 10 * kYard;
  TrackBall();
  EXPECT_TRUE(HasResult(kResultCrossedLine));
  EXPECT_FALSE(HasResult(kResultKickersRecover));
  BallLanded();
  EXPECT_FALSE(Over());
  // Untouched in the end zone: dead, a touchback for the receivers.
  ball.posX = 52 * kYard;
  TrackBall();
  EXPECT_TRUE(HasResult(kResultInEndZone));
  BallLanded();
  EXPECT_TRUE(Over());
  EXPECT_TRUE(HasResult(kResultTouchback));
  EXPECT_EQ(s.offenseSide, 1);
  EXPECT_EQ(s.nextSpotX, 30 * kYard);

  // Muffed by a receiver: live in the end zone, and the kickers may recover.
  SetUp();
  Snapped();
  RecordPunt(Obj(6));
  ball.posX = 52 * kYard;
  TrackBall();
  RecordTouch(Obj(15));
  EXPECT_FALSE(HasResult(kResultKickUntouched));
  BallLanded();
  EXPECT_FALSE(Over());
  Obj(4).posX = 49 * kYard;
  GiveBall(Obj(4));
  EXPECT_TRUE(Over());
  EXPECT_EQ(s.ballCarrier, 4);
  EXPECT_TRUE(HasResult(kResultOffenceHolds));

  // A kick-off lands live; the kickers cannot take it before 10 yards,
  // then may recover and advance it.
  SetUp();
  SetResult(kResultKickOff);
  RecordKickOff(Obj(6));
  BallLanded();
  EXPECT_FALSE(Over());
  GiveBall(Obj(5));
  EXPECT_EQ(s.ballFlags & kBallHeld, 0);
  ball.posX = -9 * kYard;
  TrackBall();
  EXPECT_TRUE(HasResult(kResultTenYards));
  GiveBall(Obj(5));
  EXPECT_EQ(s.ballCarrier, 5);
  EXPECT_FALSE(Over());
}

TEST_F(PlayRulesTest, SidelineAndEndZones) {
  PlayState& s = Play();
  Snapped();
  OnFieldObject& carrier = Obj(3);
  s.ballFlags = kBallHeld;
  s.ballCarrier = 3;
  carrier.sideFlags |= kSideCarrier;
  carrier.posX = 0;
  carrier.posY = kSidelineY;
  TrackBall();
  EXPECT_FALSE(Over());
  EXPECT_EQ(s.progressX, 0);
  carrier.posY = kSidelineY + 1;
  TrackBall();
  EXPECT_TRUE(Over());
  EXPECT_TRUE(HasResult(kResultOutOfBounds));

  // Into the end zone he attacks: a touchdown and the try from the 2.
  SetUp();
  Snapped();
  s.ballFlags = kBallHeld;
  s.ballCarrier = 3;
  carrier.posY = 0;
  carrier.posX = 50 * kYard + 1;
  TrackBall();
  EXPECT_TRUE(HasResult(kResultTouchdown));
  EXPECT_EQ(Match().state.refereeSignal, kSignalTouchdown);
  EXPECT_EQ(s.nextSpotX, 48 * kYard);
  EXPECT_TRUE(TestResult(s.nextPlayResult, kResultTry));
  EXPECT_EQ(s.playYards, 70 * kYard);

  // Into his own end zone: no score.
  SetUp();
  Snapped();
  s.ballFlags = kBallHeld;
  s.ballCarrier = 3;
  carrier.posX = -51 * kYard;
  TrackBall();
  EXPECT_TRUE(HasResult(kResultInEndZone));
  EXPECT_FALSE(Over());
}

TEST_F(PlayRulesTest, GoalPosts) {
  PlayState& s = Play();
  OnFieldObject& ball = Obj(kBallIndex);
  // Dead beyond the end line under the bar: only a ball near the posts
  // reaches them.
  for (Fixed y : {Fixed{3 * kYard}, Fixed{209715}}) {
    SetUp();
    Snapped();
    RecordPlaceKick(Obj(7));
    ball.posX = 60 * kYard + 6554;
    ball.posY = y;
    ball.posZ = 2 * kYard;
    BeyondEndLine(ball);
    EXPECT_TRUE(Over());
    EXPECT_EQ((s.playNotes & kNoteUnderCrossbar) != 0, y == 3 * kYard) << y;
    EXPECT_TRUE(HasResult(kResultBeyondFarEndLine));
  }
  // Between the bar and the top of the uprights at 2.9 yd: off the upright
  // toward the middle and good, unless it bounced on the ground first.
  for (bool bounced : {false, true}) {
    SetUp();
    Snapped();
    RecordPlaceKick(Obj(7));
    ball.posX = 60 * kYard;
    ball.posY = 190054;  // 2.9 yd
    ball.posZ = 5 * kYard;
    ball.velX = 0x8000;
    ball.velZ = -0x400;
    s.ballFlags = bounced ? kBallBounced : 0;
    GoalPosts(ball);
    EXPECT_EQ(HasResult(kResultKickGood), !bounced);
    EXPECT_LT(ball.velY, 0);
    EXPECT_EQ(ball.velX, 0x4000);
  }
  // Above the uprights inside them: good; a ball that was not a place kick
  // is never good.
  SetUp();
  Snapped();
  ball.posY = 2 * kYard;
  ball.posZ = 14 * kYard;
  GoalPosts(ball);
  EXPECT_FALSE(HasResult(kResultKickGood));
  RecordPlaceKick(Obj(7));
  GoalPosts(ball);
  EXPECT_TRUE(HasResult(kResultKickGood));
}

TEST_F(PlayRulesTest, ControllersFollowPossession) {
  PlayState& s = Play();
  s.controllerSide[0] = 1;
  s.controllerSide[1] = 2;
  SetControllerDefenceFlags();
  EXPECT_EQ(s.controllerOnDefence[0], 0);
  EXPECT_EQ(s.controllerOnDefence[1], 1);
  EXPECT_EQ(s.controllerOnDefence[2], 1);  // no side: never the offence
  SetResult(kResultPossessionChanged);
  SetControllerDefenceFlagsAfterPlay();
  EXPECT_EQ(s.controllerOnDefence[0], 1);
  EXPECT_EQ(s.controllerOnDefence[1], 0);
  ClearResult(kResultPossessionChanged);
  SwitchPossession();
  EXPECT_EQ(s.offenseSide, 1);
  EXPECT_EQ(s.playDirection, 1);
  EXPECT_EQ(s.possessionChanged, 1);
  EXPECT_EQ(s.controllerOnDefence[0], 1);
  EXPECT_EQ(s.controllerOnDefence[1], 0);
  EXPECT_EQ(AwardTouchdown(1), 1);
}

}  // namespace
}  // namespace hm
