/*
 * Checks how a target's position is projected ahead and when a pursuer leads a target rather than
 * running at it, then drives the pursue, spy and contain behaviours tick by tick. PursuitTest
 * gives every record a number, parks every object from index 1 up, ball included, 200 yards down
 * field, so only the objects a test places take part. Runs fixes a runner's heading and speed.
 * After objects move, tests call Refresh or UpdatePairCache before predicting or running a
 * behaviour.
 */
#include <gtest/gtest.h>

#include <vector>

#include "field/behaviour.h"
#include "field/fixed_math.h"
#include "field/pursuit.h"
#include "field_fixture.h"

namespace hm {
namespace {

class PursuitTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    NumberRecords();
    for (int i = 1; i < kObjectCount; ++i) Obj(i).posX = 200 * kYard;
    Place(kBallIndex, 200 * kYard, 0);
  }
  static void Runs(int i, Heading h, Fixed speed) {
    // Heading and desired heading are set equal, so the runner is not mid-turn when projected.
    Obj(i).heading = Obj(i).desiredHeading = h;
    Obj(i).speed = speed;
  }
};

TEST_F(PursuitTest, AStandingTargetIsProjectedAtAThirdOfHisTopSpeed) {
  OnFieldObject& o = Obj(5);
  Place(5, 0, 0);
  o.topSpeed = 9000;
  Runs(5, 0x4000, 0);
  // With speed 0 the projection uses topSpeed / 3 = 3000 a tick, so 30 ticks along heading 0x4000
  // (the +x direction) give 90000 in x and nothing in y.
  FieldPoint at = ProjectPosition(o, 30);
  EXPECT_NEAR(at.x, 30 * 3000, 64);
  EXPECT_NEAR(at.y, 0, 64);
  Runs(5, 0x4000, 20000);  // above his top speed: counted at the top speed
  // A speed of 20000 is capped at topSpeed 9000, so 10 ticks give 90000.
  at = ProjectPosition(o, 10);
  EXPECT_NEAR(at.x, 10 * 9000, 64);
}

TEST_F(PursuitTest, ATargetIsLedUnlessCloseAndRunningAlongTheLine) {
  OnFieldObject& p = Obj(14);
  OnFieldObject& o = Obj(3);
  Place(14, 0, 0);
  struct Case {
    Fixed x, y;
    Heading runs;
    bool led;
  } cases[] = {
      {3 * kYard, 0, 0x4000, false},   // straight away at 3 yd
      {3 * kYard, 0, 0x8000, true},    // across his path at 3 yd
      {5 * kYard, 0, 0x4000, true},    // straight away at 5 yd
      {kYard, 0, 0x8000, false},       // within 2 yd
  };
  // A case is led when the predicted meeting point differs from the target's own position.
  for (const Case& c : cases) {
    Place(3, c.x, c.y);
    Runs(3, c.runs, 8000);
    // Refresh after each Place, so the prediction sees the new position.
    Refresh();
    const FieldPoint at = PredictMeetingPoint(p, o);
    EXPECT_EQ(at != (FieldPoint{o.posX, o.posY}), c.led) << c.x / kYard << " " << c.runs;
  }
  // A carrier across the field from the pursuer is led even at 1 yd.
  Place(3, 0, kYard);
  // The carrier is 1 yd to the side of the pursuer and runs along +x, across the line between
  // them.
  Runs(3, 0x4000, 8000);
  Refresh();
  // The carrier prediction leads at this range while the general one does not.
  EXPECT_NE(PredictCarrierMeeting(p, o), (FieldPoint{o.posX, o.posY}));
  EXPECT_EQ(PredictMeetingPoint(p, o), (FieldPoint{o.posX, o.posY}));
}

TEST_F(PursuitTest, ThePursuitReplansWhenThePairIsRefreshed) {
  PlayState& s = Play();
  s.playResult.Set(kResultBallInPlay.byte, kResultBallInPlay.bit);
  s.ballFlags = kBallHeld;
  s.ballCarrier = 4;
  Obj(4).sideFlags |= kSideCarrier;
  Obj(4).scriptFlags = kScriptRunning | kScriptFollowPath;
  Place(4, 4 * kYard, 0);
  Place(15, 0, 0);
  Refresh();
  OnFieldObject& p = Obj(15);
  p.scriptFlags = kScriptRunning;
  // Starting the pursuit clears the running-script flag.
  StartPursueNow(p);
  EXPECT_EQ(p.scriptFlags & kScriptRunning, 0);
  std::vector<int> plans;
  for (int t = 0; t < 34; ++t) {
    // No update at t = 0, because Refresh has just filled the pair data.
    if (t > 0) UpdatePairCache();
    RunBehaviour(p);
    if (p.tackleFlags & kTackleMayTackle) plans.push_back(t);
    ++s.playTick;
  }
  // The may-tackle flag is set only on planning ticks, so a plan every 8 ticks over 34 ticks gives
  // 0, 8, 16, 24 and 32.
  EXPECT_EQ(plans, (std::vector<int>{0, 8, 16, 24, 32}));
  EXPECT_EQ(p.assignTarget, 4);
  EXPECT_EQ(p.behaviourTick, BehaviourPursue);
  EXPECT_EQ(Field().behaviour.defenseBallClaim, 15);
}

TEST_F(PursuitTest, UnderAKickPursuersRunToTheLandingPointOrStand) {
  PlayState& s = Play();
  s.playResult.Set(kResultBallInPlay.byte, kResultBallInPlay.bit);
  s.playResult.Set(kResultKickedOff.byte, kResultKickedOff.bit);
  OnFieldObject& ball = Obj(kBallIndex);
  Place(kBallIndex, 0, 0);
  ball.targetX = 20 * kYard;
  ball.targetY = 40 * kYard;  // lands beyond the sideline
  struct Case {
    bool placeKick;
    Fixed x, y;
    bool runs;
  } cases[] = {{false, 0, kSidelineY, true}, {false, 20 * kYard, 36 * kYard, false}, {true, 0, kSidelineY, false}};
  for (const Case& c : cases) {
    // The place-kick bit is cleared each case, since the result bits persist from the case before.
    s.playResult.Clear(kResultPlaceKick.byte, kResultPlaceKick.bit);
    if (c.placeKick) s.playResult.Set(kResultPlaceKick.byte, kResultPlaceKick.bit);
    Place(16, c.x, c.y);
    Refresh();
    OnFieldObject& p = Obj(16);
    StartPursueNow(p);
    RunBehaviour(p);
    EXPECT_EQ(p.desiredSpeed != 0, c.runs) << c.x / kYard << " " << c.placeKick;
    EXPECT_EQ(p.targetX, 20 * kYard);
    EXPECT_EQ(p.targetY, kSidelineY + 3 * kYard);  // no more than 3 yd outside
  }
}

TEST_F(PursuitTest, TheSpyWaitsForAPassOrTheCarrier) {
  PlayState& s = Play();
  OnFieldObject& p = Obj(17);
  s.ballFlags = kBallHeld;
  s.ballCarrier = 2;
  Place(2, 10 * kYard, 0);
  Place(17, 0, 0);
  Refresh();
  s.offensePlay = 10;  // a run
  StartSpy(p);
  // At tick 15 the spy is still starting. At tick 16 he settles into spying.
  s.playTick = 15;
  RunBehaviour(p);
  EXPECT_EQ(p.behaviourTick, BehaviourSpyStart);
  s.playTick = 16;
  RunBehaviour(p);
  EXPECT_EQ(p.behaviourTick, BehaviourSpy);
  RunBehaviour(p);
  EXPECT_EQ(p.behaviourTick, BehaviourSpy);
  // With the carrier brought from 10 yd to 2 yd, the spy turns to pursuit.
  Place(2, 2 * kYard, 0);
  Refresh();
  RunBehaviour(p);
  EXPECT_EQ(p.behaviourTick, BehaviourPursueStart);
  s.offensePlay = 60;  // a pass play pursues at once
  // StartSpy is called again so the pass play is judged from a fresh start.
  StartSpy(p);
  RunBehaviour(p);
  EXPECT_EQ(p.behaviourTick, BehaviourPursueStart);
}

TEST_F(PursuitTest, ContainmentPursuesOnceThePlayComesWideToItsSide) {
  PlayState& s = Play();
  OnFieldObject& p = Obj(18);
  s.ballFlags = kBallHeld;
  s.ballCarrier = 2;
  Place(18, 5 * kYard, 8 * kYard);
  Place(2, 0, -8 * kYard);
  Refresh();
  StartContain(p);
  RunBehaviour(p);
  // Carrier at y = -8 yd and container at y = +8 yd are on opposite sides, so he keeps containing.
  EXPECT_EQ(p.behaviourTick, BehaviourContain);  // the other side of the field
  // The carrier comes to y = +6 yd, the container's side.
  Place(2, 0, 6 * kYard);
  RunBehaviour(p);
  EXPECT_EQ(p.behaviourTick, BehaviourPursueStart);
  StartContain(p);
  Place(2, 0, 0);
  // Once the crossed-line result is set, the container pursues even with the carrier in the
  // middle.
  s.playResult.Set(kResultCrossedLine.byte, kResultCrossedLine.bit);
  RunBehaviour(p);
  EXPECT_EQ(p.behaviourTick, BehaviourPursueStart);
}

}  // namespace
}  // namespace hm
