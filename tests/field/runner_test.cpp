/*
 * Checks the ball-carrier behaviours on the field fixture. It covers the heading a returner gets
 * from his side, his position and the play's kick-off and return flags, and how a carrier moves
 * from awaiting the ball through a scripted start to free running and the whistle. It also covers
 * when an option runner pitches. Each test drives one object through RunBehaviour and reads the
 * fields that the behaviour writes.
 */
#include <gtest/gtest.h>

#include "field/behaviour.h"
#include "field/field_hooks.h"
#include "field/runner.h"
#include "field_fixture.h"

namespace hm {
namespace {

class RunnerTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    NumberRecords();
    // Every object but the first is moved 200 yards off, so only the objects a test places are
    // near the runner.
    for (int i = 1; i < kObjectCount; ++i) Obj(i).posX = 200 * kYard;
  }
};

TEST_F(RunnerTest, AReturnerInHisEndZoneRunsOutOfItUntilTheBallIsReturned) {
  // Most rows differ from a neighbour in one input. At 55 yards after a kick-off the defender gets
  // 0x4000, and setting the return flag flips it to 0xC000. Without a kick-off he gets 0x4000 at
  // 51 and -50 yards but 0xC000 at 49.
  struct Case {
    int index;  // 3 offence, 14 defence (offence toward +x)
    Fixed x;
    bool kickedOff, returned;
    Heading goal;
  } cases[] = {
      {14, 55 * kYard, true, false, 0x4000},  {14, 51 * kYard, true, false, 0xC000},
      {14, 51 * kYard, false, false, 0x4000}, {14, -50 * kYard, false, false, 0x4000},
      {14, 55 * kYard, true, true, 0xC000},   {3, 55 * kYard, true, false, 0x4000},
      {14, -53 * kYard, true, false, 0x4000}, {14, 49 * kYard, false, false, 0xC000},
  };
  for (const Case& c : cases) {
    // Cleared for each row so flags set for an earlier row never carry over.
    Play().playResult = {};
    if (c.kickedOff) Play().playResult.Set(kResultKickedOff.byte, kResultKickedOff.bit);
    if (c.returned) Play().playResult.Set(kResultReturned.byte, kResultReturned.bit);
    OnFieldObject& p = Obj(c.index);
    p.posX = c.x;
    SetRunnerGoalHeading(p);
    EXPECT_EQ(p.goalHeading, c.goal) << c.index << " " << c.x / kYard << " " << c.kickedOff << c.returned;
  }
}

TEST_F(RunnerTest, AScriptedCarrierKeepsHisScriptAndRunsWhenItEnds) {
  OnFieldObject& p = Obj(5);
  p.ratedTopSpeed = 10000;
  StartAwaitBall(p);
  RunBehaviour(p);
  EXPECT_EQ(p.behaviourTick, BehaviourAwaitBall);
  Play().ballFlags = kBallHeld;
  RunBehaviour(p);
  EXPECT_EQ(p.behaviourTick, BehaviourRunnerStart);
  EXPECT_TRUE(p.commandFlags & kCommandRunNow);
  p.scriptFlags = kScriptRunning | kScriptFollowPath;
  p.headingToTarget = 0x3000;
  p.farMask = 0;
  // With both script flags set and farMask cleared, the carrier must take the 0x3000 his script
  // points to as his heading.
  RunBehaviour(p);
  ++Play().playTick;  // one of two ticks is his think tick
  RunBehaviour(p);
  EXPECT_EQ(p.goalHeading, 0x3000);  // follows his script's targets
  EXPECT_EQ(p.desiredHeading, 0x3000);
  EXPECT_EQ(p.behaviourTick, BehaviourRunnerStart);
  // Once the script ends he switches to free running in the same call, taking ratedTopSpeed 10000
  // as both top and desired speed.
  p.scriptFlags = 0;
  RunBehaviour(p);
  EXPECT_EQ(p.behaviourTick, BehaviourRunner);
  EXPECT_EQ(p.goalHeading, 0x4000);
  EXPECT_EQ(p.desiredHeading, 0x4000);
  EXPECT_EQ(p.topSpeed, 10000);
  EXPECT_EQ(p.desiredSpeed, 10000);
  EXPECT_EQ(p.farRadius, kRunnerFarRadius);
  Play().playResult.Set(kResultPlayOver.byte, kResultPlayOver.bit);
  RunBehaviour(p);
  EXPECT_EQ(p.behaviourTick, BehaviourAfterWhistle);
}

TEST_F(RunnerTest, TheOptionRunnerPitchesOnlyWithADefenderInHisCone) {
  OnFieldObject& p = Obj(2);
  p.assignHeading = 0x4000;
  Place(2, 0, 0);
  Play().ballFlags = kBallHeld;
  Play().ballCarrier = 2;
  p.sideFlags |= kSideCarrier;
  StartOptionRun(p);
  p.scriptFlags = kScriptRunning;
  RunBehaviour(p);
  EXPECT_EQ(p.behaviourTick, BehaviourOptionRun);  // nothing while the script runs
  p.scriptFlags = 0;
  Place(13, 8 * kYard, 0);  // beyond 5 yd
  Refresh();
  RunBehaviour(p);
  EXPECT_EQ(p.behaviourTick, BehaviourAwaitBall);  // keeps the ball
  StartOptionRun(p);
  Place(13, 3 * kYard, 0);
  Refresh();
  RunBehaviour(p);
  // At 3 yards the defender is within the cone, so the carrier leaves the option run for
  // BehaviourReactOffence and defender 13 is claimed by object 2.
  EXPECT_EQ(p.behaviourTick, BehaviourReactOffence);
  EXPECT_EQ(Obj(13).claimedBy, 2);
}

}  // namespace
}  // namespace hm
