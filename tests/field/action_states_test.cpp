// The states of an upright player and the per-player counters: the offside
// check on the first tick after the snap, the speed burst, the walk to the
// start spot, and the turns between standing, running, turning and
// backpedalling at the bounds that separate them.
#include <gtest/gtest.h>

#include "field/action_states.h"
#include "field/locomotion.h"
#include "field/match_state.h"
#include "field/referee.h"
#include "tests/field/field_fixture.h"

namespace hm {
namespace {

class ActionStatesTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    NumberRecords();
  }
};

TEST_F(ActionStatesTest, OffsideOnlyOnTheFirstTickAfterTheSnapBeyondOneYard) {
  struct Case {
    const char* what;
    uint8_t direction;
    Fixed offset;  // from the scrimmage line
    int tick;
    bool snapped;
    int record;
    bool offside;
  };
  const Case cases[] = {
      {"toward +x, exactly 1 yd behind", 0, -kYard, 1, true, 12, false},
      {"toward +x, a unit past", 0, -kYard - 1, 1, true, 12, true},
      {"toward -x, exactly 1 yd", 1, kYard, 1, true, 12, true},
      {"toward -x, a unit short", 1, kYard - 1, 1, true, 12, false},
      {"crossing later is not this check's", 0, -3 * kYard, 2, true, 12, false},
      {"tick 0", 0, -3 * kYard, 0, true, 12, false},
      {"before the snap", 0, -3 * kYard, 1, false, 12, false},
      {"an offensive player", 0, -3 * kYard, 1, true, 3, false},
  };
  for (const Case& c : cases) {
    Match().Reset();
    Play().penaltyId = 0;
    // The whistle resolves the penalty at once; a goal-to-go line keeps its
    // signal from being a first down.
    Play().playResult = PlayResultBits{};
    Play().firstDownLine = kGoalToGo;
    Play().playDirection = c.direction;
    Play().scrimmageX = 10 * kYard;
    Play().playTick = c.tick;
    Play().ballSnapped = c.snapped ? 1 : 0;
    OnFieldObject& p = Obj(c.record);
    p.posX = Play().scrimmageX + c.offset;
    UpdatePlayerCounters(p);
    EXPECT_EQ(Match().state.refereeSignal == 2, c.offside) << c.what;
    EXPECT_EQ(Play().penaltyId == 1, c.offside) << c.what;
  }
}

TEST_F(ActionStatesTest, BurstEndsOnTheThirtiethUpdateAndLockoutCounts) {
  OnFieldObject& p = Obj(4);
  p.ratedTopSpeed = 9000;
  p.topSpeed = 12000;
  p.burstTicks = 30;
  p.motionFlags |= kMotionBurst;
  for (int k = 1; k < 30; ++k) UpdatePlayerCounters(p);
  EXPECT_EQ(p.topSpeed, 12000);
  EXPECT_TRUE(p.motionFlags & kMotionBurst);
  UpdatePlayerCounters(p);
  EXPECT_EQ(p.topSpeed, 9000);
  EXPECT_FALSE(p.motionFlags & kMotionBurst);

  // The lock-out grows while the ball is carried and runs down to 0 after.
  p.ballLockout = 0;
  p.sideFlags |= kSideCarrier;
  for (int k = 0; k < 3; ++k) UpdatePlayerCounters(p);
  EXPECT_EQ(p.ballLockout, 3);
  p.sideFlags &= static_cast<uint8_t>(~kSideCarrier);
  for (int k = 0; k < 5; ++k) UpdatePlayerCounters(p);
  EXPECT_EQ(p.ballLockout, 0);
}

TEST_F(ActionStatesTest, WaitThenWalkToTheSpotThenStance) {
  // 0.2 yd away: ready on the first tick of the walk, on the spot.
  OnFieldObject& near = Obj(5);
  near.posX = 0;
  near.targetX = 13107;  // 0.2 yd
  near.actionTick = StartWait;
  for (int t = 0; t < 15; ++t) {
    UpdatePlayer(near);
    EXPECT_EQ(Play().readyMask & near.ownBit, 0u) << t;
  }
  UpdatePlayer(near);
  EXPECT_EQ(Play().readyMask & near.ownBit, near.ownBit);
  EXPECT_EQ(near.posX, 13107);
  EXPECT_EQ(near.speed, 0);

  // A defender waits 20 ticks; 3 yd away he walks at 6144 a tick.
  OnFieldObject& far = Obj(15);
  far.targetX = 3 * kYard;
  far.actionTick = StartWait;
  int ticks = 0;
  while ((Play().readyMask & far.ownBit) == 0 && ticks < 200) {
    UpdatePlayer(far);
    ++Play().playTick;
    ++ticks;
    if (ticks == 21) {
      EXPECT_EQ(far.animId, kAnimRun);
    }
  }
  EXPECT_GT(ticks, 21 + 3 * kYard / kWalkToSpotSpeed);
  EXPECT_LT(ticks, 80);
  EXPECT_EQ(far.posX, 3 * kYard);
  EXPECT_EQ(far.desiredHeading, 0xC000);  // a defender of a play toward +x faces -x
}

TEST_F(ActionStatesTest, StanceAnimationByRoleClass) {
  struct Case {
    uint16_t role;
    uint8_t anim;
  };
  const Case cases[] = {{0x0090, 38}, {0x0050, 8}, {0xE0D0, 39}, {0x0000, 40}, {0xE0A0, 40},
                        {0x0110, 40}, {0x0440, 39}, {0x0081, 8},  {0xE0F0, 8},  {0x0070, 39}};
  for (const Case& c : cases) EXPECT_EQ(StanceAnimation(c.role), c.anim) << std::hex << c.role;
  Play().playResult.Set(kResultKickOff.byte, kResultKickOff.bit);
  for (const Case& c : cases) EXPECT_EQ(StanceAnimation(c.role), kAnimStand) << std::hex << c.role;
}

// A command that asks for speed along a heading, once.
Heading g_wantedHeading = 0;
bool g_turnFirst = false;
void AskForSpeed(OnFieldObject& p) {
  p.desiredHeading = g_wantedHeading;
  p.desiredSpeed = p.topSpeed;
  if (g_turnFirst) p.motionFlags |= kMotionTurnFirst;
}

TEST_F(ActionStatesTest, StandLeavesForTurnBackpedalOrRun) {
  struct Case {
    Heading away;
    bool turnFirst;
    uint8_t anim;
    bool keepsFacing;  // the turn state holds the body's facing
  };
  const Case cases[] = {
      {0x6100, true, kAnimTurnPositive, true},
      {0x6101, false, kAnimBackpedal, false},
      {0x6100, false, kAnimRun, false},
      {static_cast<Heading>(-0x6101), false, kAnimBackpedal, false},
  };
  Play().ballSnapped = 1;
  for (const Case& c : cases) {
    OnFieldObject& p = Obj(6);
    p.facing = p.heading = 0x4000;
    p.speed = p.desiredSpeed = 0;
    p.commandTick = AskForSpeed;
    g_wantedHeading = static_cast<Heading>(0x4000 + c.away);
    g_turnFirst = c.turnFirst;
    StartStand(p);
    EXPECT_EQ(p.animId, kAnimStand);
    UpdatePlayer(p);  // standing: the command asks
    UpdatePlayer(p);  // moving: the state changes
    EXPECT_EQ(p.animId, c.anim) << std::hex << c.away;
    EXPECT_EQ((p.motionFlags & kMotionKeepFacing) != 0, c.keepsFacing) << std::hex << c.away;
  }
}

TEST_F(ActionStatesTest, BackpedalKeptAtTheLowerBound) {
  struct Case {
    Heading away;
    uint8_t anim;
  };
  const Case cases[] = {{0x6100, kAnimBackpedal}, {0x60FF, kAnimRun}, {0x7000, kAnimBackpedal}};
  Play().ballSnapped = 1;
  for (const Case& c : cases) {
    OnFieldObject& p = Obj(20);
    p.commandTick = nullptr;
    StartBackpedal(p);
    p.facing = 0;
    p.heading = p.desiredHeading = c.away;
    p.speed = p.desiredSpeed = 4000;
    UpdatePlayer(p);
    EXPECT_EQ(p.animId, c.anim) << std::hex << c.away;
  }
}

void ClearTurnFirst(OnFieldObject& p) { p.motionFlags &= static_cast<uint8_t>(~kMotionTurnFirst); }
void StopAsked(OnFieldObject& p) { p.desiredSpeed = 0; }

TEST_F(ActionStatesTest, TurnAndReadyExits) {
  Play().ballSnapped = 1;
  OnFieldObject& p = Obj(7);
  // A turn whose command drops the turn-first bit runs on.
  p.facing = p.heading = p.desiredHeading = 0x4000;
  p.speed = p.desiredSpeed = 8000;
  p.motionFlags |= kMotionTurnFirst;
  StartTurn(p);
  EXPECT_EQ(p.animId, kAnimRun);  // less than 0x800 to turn
  EXPECT_TRUE(p.motionFlags & kMotionKeepFacing);
  p.commandTick = ClearTurnFirst;
  UpdatePlayer(p);
  EXPECT_EQ(p.animId, kAnimRun);
  EXPECT_FALSE(p.motionFlags & kMotionKeepFacing);
  // Turning about is shown backpedalling; a stop ends in the stand.
  p.desiredHeading = 0xC000;
  StartTurn(p);
  EXPECT_EQ(p.animId, kAnimBackpedal);
  p.commandTick = nullptr;
  p.speed = 200;  // less than a tick's slowing
  p.desiredSpeed = 0;
  UpdatePlayer(p);
  EXPECT_EQ(p.animId, kAnimStand);
  EXPECT_EQ(p.desiredHeading, p.facing);

  // Ready: still, it runs its command; moving, it leaves at once.
  StartReady(p);
  EXPECT_EQ(p.speed, 0);
  p.commandTick = StopAsked;
  p.desiredSpeed = 100;
  UpdatePlayer(p);
  EXPECT_EQ(p.desiredSpeed, 0);
  EXPECT_EQ(p.animId, kAnimStand);
  p.speed = 3000;
  p.heading = static_cast<Heading>(p.facing + 0x7000);
  UpdatePlayer(p);
  EXPECT_EQ(p.animId, kAnimBackpedal);
}

TEST_F(ActionStatesTest, AnimationsLoopBelowSevenAndStopAbove) {
  OnFieldObject& run = Obj(1);
  OnFieldObject& stand = Obj(2);
  SetAnimation(run, kAnimRun);
  SetAnimation(stand, kAnimStand);
  for (int f = 1; f <= 7; ++f) {
    AdvanceAnimations();
    EXPECT_EQ(static_cast<uint16_t>(stand.animFrame), f * 0x2000);
    EXPECT_EQ(stand.animEnded, 0);
  }
  AdvanceAnimations();
  EXPECT_EQ(static_cast<uint16_t>(stand.animFrame), 0xFFFF);
  EXPECT_EQ(stand.animEnded, 1);
  EXPECT_EQ(run.animFrame, 0);  // wrapped round
  EXPECT_EQ(run.animEnded, 0);
  AdvanceAnimations();
  EXPECT_EQ(static_cast<uint16_t>(stand.animFrame), 0xFFFF);
}

}  // namespace
}  // namespace hm
