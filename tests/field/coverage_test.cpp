#include <gtest/gtest.h>

#include <string>

#include "field/behaviour.h"
#include "field/coverage.h"
#include "field/pursuit.h"
#include "field_fixture.h"

namespace hm {
namespace {

// Records 1-11 the offence toward +x, 12-22 the defence; everybody parked
// far away unless a test places him.
class CoverageTest : public FieldTest {
 protected:
  static constexpr int kReceiver = 3;
  static constexpr int kOtherReceiver = 4;
  static constexpr int kDefender = 14;
  static constexpr int kSecondDefender = 15;

  void SetUp() override {
    FieldTest::SetUp();
    NumberRecords();
    for (int i = 1; i < kObjectCount; ++i) Place(i, 200 * kYard, 8 * i * kYard - 100 * kYard);
    Place(kBallIndex, 0, 0);
    Obj(kDefender).roleCode = 0xE0A0;        // a corner: covers from the snap
    Obj(kSecondDefender).roleCode = 0xE0A0;
  }
  static void Runs(int i, Heading h, Fixed speed) {
    Obj(i).heading = Obj(i).desiredHeading = h;
    Obj(i).speed = speed;
  }
  // A forward pass in the air for `ticks`, thrown at `target`, landing at x.
  static void PassInAir(int ticks, int target, Fixed landingX) {
    PlayState& s = Play();
    s.ballFlags = 0;
    s.playResult.Set(kResultForwardPass.byte, kResultForwardPass.bit);
    s.flightTicks = ticks;
    s.passTarget = target;
    Obj(kBallIndex).targetX = landingX;
    Obj(kBallIndex).targetY = 0;
  }
};

TEST_F(CoverageTest, CoverageGivesWayOnRunsByGroupAndKind) {
  struct Case {
    const char* what;
    uint16_t role;
    uint8_t zoneMask;
    int32_t offensePlay, releaseTick, playTick;
    bool leaves;
  } cases[] = {
      {"corner against a run at tick 60", 0xE0A0, 0, 10, 0, 60, false},
      {"corner against a run at tick 61", 0xE0A0, 0, 10, 0, 61, true},
      {"corner against a pass at tick 200", 0xE0A0, 0, 70, 5, 200, false},
      {"deep zone at the hand-off", 0xE0F0, 0x03, 10, 5, 6, true},
      {"deep zone before any release", 0xE0F0, 0x03, 10, 0, 30, false},
      {"deep man 30 ticks after the hand-off", 0xE0F0, 0, 10, 5, 35, false},
      {"deep man 31 ticks after the hand-off", 0xE0F0, 0, 10, 5, 36, true},
      {"deep zone on a pass, long after", 0xE0F0, 0x03, 70, 5, 200, false},
  };
  for (const Case& c : cases) {
    OnFieldObject& p = Obj(kDefender);
    p.roleCode = c.role;
    p.zoneMask = c.zoneMask;
    Play().offensePlay = c.offensePlay;
    Play().ballReleaseTick = c.releaseTick;
    Play().playTick = c.playTick;
    EXPECT_EQ(ShouldLeaveCoverage(p), c.leaves) << c.what;
  }

  // Through the behaviour: a man cover defender against a run turns to
  // containment on tick 61 and not before.
  OnFieldObject& p = Obj(kDefender);
  p.roleCode = 0xE0A0;
  p.zoneMask = 0;
  Play().offensePlay = 10;
  Play().ballReleaseTick = 0;
  Play().ballFlags = kBallHeld;
  Play().ballCarrier = 1;
  Obj(1).roleCode = 0x0050;
  Place(kReceiver, 10 * kYard, 0);
  Place(kDefender, 15 * kYard, 0);
  Refresh();
  StartManCoverage(p, kReceiver - 1);
  StartManCover(p);
  for (int32_t t = 55; t <= 61; ++t) {
    Play().playTick = t;
    RunBehaviour(p);
    EXPECT_EQ(p.behaviourTick == BehaviourContain, t == 61) << "tick " << t;
  }
}

TEST_F(CoverageTest, ManBreaksOnTheBallByWhomItIsThrownTo) {
  struct Case {
    const char* what;
    int passTarget;
    Fixed manSpeed;
    int32_t breaksAt;
  } cases[] = {
      {"his man is the target", kReceiver, 6000, 37},
      {"another receiver is the target", kOtherReceiver, 6000, 67},
      {"his man has stopped", kOtherReceiver, 0, 7},
  };
  for (const Case& c : cases) {
    for (int32_t t : {c.breaksAt - 1, c.breaksAt}) {
      SetUp();
      OnFieldObject& p = Obj(kDefender);
      Place(kReceiver, 10 * kYard, 0);
      Place(kDefender, 15 * kYard, 2 * kYard);
      Runs(kReceiver, 0x4000, c.manSpeed);
      Play().offensePlay = 70;
      Refresh();
      StartManCoverage(p, kReceiver - 1);
      StartManCover(p);
      PassInAir(t, c.passTarget, 25 * kYard);
      RunBehaviour(p);
      const bool broke = p.behaviourTick == BehaviourManBreak;
      EXPECT_EQ(broke, t == c.breaksAt) << c.what << " after " << t;
      if (broke) {
        EXPECT_EQ(p.targetX, 25 * kYard) << c.what;
        EXPECT_NE(p.engageFlags & kEngagePlayingBall, 0) << c.what;
        EXPECT_EQ(p.desiredSpeed, p.topSpeed) << c.what;
      }
    }
  }
}

TEST_F(CoverageTest, SpeedMatchingOnlyWhileTheReceiverComesBack) {
  // The defender stands at 0 and re-plans; the receiver stands downfield at
  // x. A slow defender facing a fast receiver who comes at him is led past
  // himself, so he turns and runs the receiver's way.
  constexpr Fixed kTopSpeed = -1;  // no matching: the defender's top speed
  constexpr Fixed kMatched = -2;   // matched, by whichever table the legs give
  struct Case {
    const char* what;
    Fixed receiverX;
    Heading receiverRuns;
    Fixed receiverSpeed;
    Fixed defenderTop;
    Fixed expected;
  } cases[] = {
      {"20 yd away, coming back, running apart", 20 * kYard, 0xC000, 4000, 11263, 22528 - 4000},
      {"10 yd away, coming back, running apart", 10 * kYard + kYard / 2, 0xC000, 4000, 11263, 19712 - 4000},
      {"5 yd away, overtaken, same way", 5 * kYard + kYard / 2, 0xC000, 2000, 1000, 2560 - 2000},
      {"5 yd away, overtaken faster than the table", 5 * kYard + kYard / 2, 0xC000, 3000, 1000, 0},
      {"coming back just inside the window", 6 * kYard, 0xDF00, 4000, 11263, kMatched},
      {"just outside the window", 6 * kYard, 0xE100, 4000, 11263, kTopSpeed},
      {"running away from him", 6 * kYard, 0x4000, 4000, 11263, kTopSpeed},
  };
  for (const Case& c : cases) {
    SetUp();
    OnFieldObject& p = Obj(kDefender);
    Place(kDefender, 0, 0);
    p.topSpeed = c.defenderTop;
    Place(kReceiver, c.receiverX, 0);
    Runs(kReceiver, c.receiverRuns, c.receiverSpeed);
    Refresh();
    p.assignTarget = kReceiver;
    p.engageTimer = 2;
    ShadowReceiver(p);
    EXPECT_EQ(p.engageTimer, 1) << c.what << ": no re-plan before the countdown runs out";
    ShadowReceiver(p);
    EXPECT_EQ(p.engageTimer, kCoverReplanTicks) << c.what;
    if (c.expected == kTopSpeed) {
      EXPECT_EQ(p.desiredSpeed, p.topSpeed) << c.what;
    } else if (c.expected == kMatched) {
      EXPECT_LT(p.desiredSpeed, p.topSpeed) << c.what;
    } else {
      EXPECT_EQ(p.desiredSpeed, c.expected) << c.what;
    }
  }
}

TEST_F(CoverageTest, ZoneTakesFreeReceiversAndHandsThemOn) {
  // Defender 14 covers the short zone (mask 0x03, code 0x02: 2-16 yd deep),
  // defender 15 the deep one (code 0x03).
  struct Case {
    const char* what;
    uint8_t receiverCode;      // where the receiver has gone
    Fixed secondDefenderX;     // the deep defender's depth
    uint8_t secondHasMan;      // the deep defender already covers somebody
    bool handedOn;
  } cases[] = {
      {"still in his zone", 0x02, 20 * kYard, 0, false},
      {"gone deep, the deep man further down", 0x03, 20 * kYard, 0, true},
      {"gone deep, the deep man level", 0x03, 8 * kYard, 0, true},
      {"gone deep, the deep man shallower", 0x03, 6 * kYard, 0, false},
      {"gone deep, the deep man busy", 0x03, 20 * kYard, kOtherReceiver, false},
      {"gone into nobody's zone", 0x80, 20 * kYard, 0, false},
  };
  for (const Case& c : cases) {
    SetUp();
    PlayState& s = Play();
    s.offensePlay = 70;
    s.ballFlags = kBallHeld;
    s.ballCarrier = 1;
    s.receiverList[0] = kReceiver;
    s.receiverCount = 1;
    OnFieldObject& p = Obj(kDefender);
    OnFieldObject& z = Obj(kSecondDefender);
    OnFieldObject& r = Obj(kReceiver);
    Place(kDefender, 8 * kYard, 0);
    Place(kSecondDefender, c.secondDefenderX, 5 * kYard);
    Place(kReceiver, 5 * kYard, kYard);
    Runs(kReceiver, 0x4000, 6000);
    r.zoneCode = 0x02;
    StartZoneCoverage(z, 0x03, 0x03);
    StartZoneCoverage(p, 0x03, 0x02);
    p.targetX = 10 * kYard;  // his zone spot
    Refresh();
    // The drop picks the free receiver up.
    RunBehaviour(p);
    ASSERT_EQ(p.behaviourTick, BehaviourZoneMan) << c.what;
    ASSERT_EQ(p.assignTarget, kReceiver) << c.what;
    ASSERT_EQ(r.claimedBy, kDefender) << c.what;
    EXPECT_EQ(p.pointAX, 10 * kYard) << c.what;

    z.assignTarget = c.secondHasMan;
    r.zoneCode = c.receiverCode;
    RunBehaviour(p);
    if (c.handedOn) {
      EXPECT_EQ(p.assignTarget, 0) << c.what;
      EXPECT_EQ(r.claimedBy, 0) << c.what;
      EXPECT_EQ(p.behaviourTick, BehaviourZoneDrop) << c.what;
      EXPECT_EQ(p.targetX, 10 * kYard) << c.what << ": back to his spot";
      // ... and the deep defender takes him on his own scan.
      RunBehaviour(z);
      EXPECT_EQ(z.assignTarget, kReceiver) << c.what;
      EXPECT_EQ(r.claimedBy, kSecondDefender) << c.what;
    } else {
      EXPECT_EQ(p.assignTarget, kReceiver) << c.what;
      EXPECT_EQ(r.claimedBy, kDefender) << c.what;
      EXPECT_EQ(p.behaviourTick, BehaviourZoneMan) << c.what;
      // A receiver somebody has is never taken by a second zone defender.
      RunBehaviour(z);
      EXPECT_EQ(z.behaviourTick, BehaviourZoneDrop) << c.what;
      EXPECT_EQ(r.claimedBy, kDefender) << c.what;
    }
  }
}

TEST_F(CoverageTest, UnderneathDefendersReadThePlayBeforeCovering) {
  // A linebacker-group defender waits in man or zone until the play shows
  // itself: the pass (tick 61 of a pass play) sets him covering; the ball
  // handed to a runner sends him to contain; the passer running past the
  // line sends him after him.
  constexpr int kPasser = 1;
  constexpr int kRunner = 2;
  struct Case {
    const char* what;
    int32_t offensePlay, playTick;
    int carrier;
    Fixed passerX;
    ObjectFn manGoesTo;
  } cases[] = {
      {"passer holds it behind the line", 70, 30, kPasser, -5 * kYard, BehaviourManWait},
      {"a pass play past tick 60", 70, 61, kPasser, -5 * kYard, BehaviourManPress},
      {"the runner has it", 10, 5, kRunner, -5 * kYard, BehaviourContain},
      {"the passer runs past the line", 10, 20, kPasser, kYard, BehaviourPursueStart},
  };
  for (const Case& c : cases) {
    for (bool zone : {false, true}) {
      SetUp();
      PlayState& s = Play();
      s.offensePlay = c.offensePlay;
      s.playTick = c.playTick;
      s.ballFlags = kBallHeld;
      s.ballCarrier = c.carrier;
      Obj(c.carrier).sideFlags |= kSideCarrier;
      Obj(kPasser).roleCode = 0x0050;
      Obj(kRunner).roleCode = 0x0110;
      Place(kPasser, c.passerX, 0);
      OnFieldObject& p = Obj(kDefender);
      p.roleCode = 0xE0D0;
      p.scriptFlags = kScriptRunning;
      if (zone) {
        StartZoneCoverage(p, 0x03, 0x02);
        EXPECT_EQ(p.behaviourTick, BehaviourZoneWait) << c.what;
      } else {
        StartManCoverage(p, kReceiver - 1);
        EXPECT_EQ(p.behaviourTick, BehaviourManWait) << c.what;
      }
      RunBehaviour(p);
      ObjectFn expected = c.manGoesTo;
      if (zone && expected == BehaviourManWait) expected = BehaviourZoneWait;
      if (zone && expected == BehaviourManPress) expected = BehaviourZoneDrop;
      EXPECT_EQ(p.behaviourTick, expected) << c.what << (zone ? " (zone)" : " (man)");
    }
  }
  // A man operand that names nobody leaves the defender to the run.
  SetUp();
  OnFieldObject& p = Obj(kDefender);
  StartManCoverage(p, 99);
  EXPECT_EQ(p.assignTarget, 0);
  EXPECT_EQ(p.behaviourTick, BehaviourContain);
}

}  // namespace
}  // namespace hm
