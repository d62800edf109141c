/*
 * Tests the movement primitives run each tick for a player: turning capped by speed, speeding up
 * and slowing down, facing while backpedalling, stepping along the heading, ending a steered leg,
 * estimating arrival time, and resolving pushes. Most cases build a bare OnFieldObject and call
 * one primitive, so only the fields set here affect the result. The exceptions are steering and
 * pushes, which use numbered records through Obj.
 */
#include "field/locomotion.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/field/field_fixture.h"

namespace hm {
namespace {

using LocomotionTest = FieldTest;

TEST_F(LocomotionTest, TurnRateFallsWithSpeed) {
  struct Case {
    Fixed speed;
    Heading from, wanted, want;
  };
  // Worked numbers: at speed 0 or 1023 the whole turn happens in one tick. At 0x1000 the cap is
  // 3029 per tick, and at 0x600 it is 3149. At 0x400 a turn of 0x0C00 fits inside the cap. An
  // exact half turn of 0x8000 goes the minus way, to 0x10000 - 3029.
  const Case cases[] = {
      {0, 0x0000, 0x8000, 0x8000},      // standing: any turn at once
      {1023, 0x4000, 0xC100, 0xC100},
      {0x1000, 0x0000, 0x7000, 3029},   // fast: 3029 a tick
      {0x1000, 0x0000, 0xF000, static_cast<Heading>(0x10000 - 3029)},  // the short way round
      {0x1000, 0x0000, 0x8000, static_cast<Heading>(0x10000 - 3029)},  // half a turn: the minus way
      {0x600, 0x0000, 0x1000, 3149},
      {0x400, 0x0000, 0x0C00, 0x0C00},  // within the limit
  };
  for (const Case& c : cases) {
    OnFieldObject p;
    p.speed = c.speed;
    p.heading = c.from;
    p.desiredHeading = c.wanted;
    TurnTowardDesired(p);
    EXPECT_EQ(p.heading, c.want) << c.speed << " " << c.wanted;
  }
}

TEST_F(LocomotionTest, AcceleratesToTopSpeedOnTheEleventhTick) {
  OnFieldObject p;
  // The desired speed equals the top speed, so acceleration alone decides each tick's speed.
  p.topSpeed = p.desiredSpeed = 11263;
  std::vector<Fixed> speeds;
  for (int t = 0; t < 12; ++t) {
    LocomotionTick(p);
    speeds.push_back(p.speed);
  }
  // The speed gains 1024 per tick: 1024 after the first tick and 10240 after the tenth. The
  // eleventh tick would reach 11264, but it stops at the top speed of 11263 and stays there.
  EXPECT_EQ(speeds[0], 1024);
  EXPECT_EQ(speeds[9], 10240);
  EXPECT_EQ(speeds[10], 11263);
  EXPECT_EQ(speeds[11], 11263);
  // Slowing down: 255 a tick, 767 for a human-steered player; brake 768.
  p.desiredSpeed = 0;
  LocomotionTick(p);
  EXPECT_EQ(p.speed, 11263 - 255);
  p.sideFlags |= kSideHumanSteered;
  LocomotionTick(p);
  // The human-steered flag is still set when the brake flag is added, and the drop becomes 768.
  EXPECT_EQ(p.speed, 11263 - 255 - 767);
  p.motionFlags |= kMotionBrake;
  Heading h = p.heading;
  p.desiredHeading = static_cast<Heading>(h + 0x4000);
  LocomotionTick(p);
  EXPECT_EQ(p.speed, 11263 - 255 - 767 - 768);
  EXPECT_EQ(p.heading, h);  // braking and still moving: no turn
}

TEST_F(LocomotionTest, BackpedalOnlyBelowTheThreshold) {
  struct Case {
    const char* what;
    uint16_t role;
    Fixed speed, backpedal;
    Heading want;
  };
  // 0x71C7 of a full 0x10000 turn is 160 degrees. The target lies 0x4000 + 160 degrees round.
  const Heading turn160 = static_cast<Heading>(0x4000 + 0x71C7);
  // A slow defender backpedals and ends facing the opposite of the target (turn160 + 0x8000).
  // Every other case turns only 0x1000 from 0x4000, ending at 0x5000.
  const Case cases[] = {
      // The body turns away from the run: facing ends 20 degrees off.
      {"defender slow enough", 0xE0A0, 0x800, 0x2000, static_cast<Heading>(turn160 + 0x8000)},
      {"defender too fast", 0xE0A0, 0x3000, 0x2000, static_cast<Heading>(0x4000 + 0x1000)},
      {"passer", 0x0050, 0x800, 0x2000, static_cast<Heading>(0x4000 + 0x1000)},
      {"standing", 0xE0A0, 0, 0x2000, static_cast<Heading>(0x4000 + 0x1000)},
  };
  for (const Case& c : cases) {
    OnFieldObject p;
    p.roleCode = c.role;
    p.speed = c.speed;
    p.backpedalSpeed = c.backpedal;
    p.facing = 0x4000;
    TurnFacing(p, turn160);
    EXPECT_EQ(p.facing, c.want) << c.what;
  }
}

TEST_F(LocomotionTest, StepMovesAlongTheHeadingUnlessStopped) {
  OnFieldObject p;
  p.heading = 0x4000;
  p.speed = kYard / 2;
  // Heading 0x4000 runs along +x, so one step at half a yard per tick moves x by kYard / 2 and
  // leaves y alone.
  Step(p);
  EXPECT_EQ(p.posX, kYard / 2);
  EXPECT_EQ(p.posY, 0);
  // While stopped the position stays put. Because desired speed is still above zero, speed is held
  // at 256, and the flag turns into kMoveWasStopped.
  p.moveFlags = kMoveStopped;
  p.speed = 1000;
  p.desiredSpeed = 5000;
  Step(p);
  EXPECT_EQ(p.posX, kYard / 2);
  EXPECT_EQ(p.speed, 256);  // blocked: kept barely moving while it still wants to
  EXPECT_EQ(p.moveFlags, kMoveWasStopped);
}

TEST_F(LocomotionTest, SteeringEndsALegOnceTheTargetIsBehind) {
  NumberRecords();
  OnFieldObject& p = Obj(3);
  p.targetX = 10 * kYard;
  p.legHeading = 0x4000;
  p.exitSpeed = 777;
  p.speed = p.desiredSpeed = 9000;
  // Standing at x = 0 short of the 10 yd target, the player steers along the leg heading and the
  // leg is not done.
  SteerToTarget(p);
  EXPECT_EQ(p.desiredHeading, 0x4000);
  EXPECT_FALSE(p.commandFlags & kCommandLegDone);
  p.posX = 11 * kYard;  // passed
  // At 11 yd the target is behind along the leg heading, so the leg ends and both speeds drop to
  // the exit speed of 777.
  SteerToTarget(p);
  EXPECT_TRUE(p.commandFlags & kCommandLegDone);
  EXPECT_EQ(p.speed, 777);
  EXPECT_EQ(p.desiredSpeed, 777);
}

TEST_F(LocomotionTest, TicksToArrive) {
  struct Case {
    Fixed speed, desired, distance;
    int32_t want;
  };
  const Case cases[] = {
      {0, 11263, 10 * kYard, 63},  // 10 ticks cover 56310, 53 more at top speed
      {0, 0, 10 * kYard, 3},
      {0, 11263, 0, 0},
      {0, 11263, 28155, 5},        // half the speed-up distance
  };
  for (const Case& c : cases) {
    OnFieldObject p;
    p.topSpeed = 11263;
    p.speed = c.speed;
    p.desiredSpeed = c.desired;
    p.distanceToTarget = c.distance;
    // TicksToArrive reads the speed, desired speed, top speed and distance from the bare object. A
    // zero distance gives 0 ticks.
    EXPECT_EQ(TicksToArrive(p), c.want) << c.distance;
  }
  int32_t t = 0;
  Fixed d = 0;
  // TimeAndDistance writes through the two pointers. From standing to 11263 it takes 10 ticks and
  // covers 56310, the figures used in the first case above.
  TimeAndDistance(0, 11263, kAcceleration, &t, &d);
  EXPECT_EQ(t, 10);
  EXPECT_EQ(d, 56310);
}

TEST_F(LocomotionTest, PushesOverpowerOnlyTheSlowerNonCarrier) {
  NumberRecords();
  struct Case {
    const char* what;
    bool carrier;
    Fixed partnerSpeed;
    uint8_t tackle;
    int want;
    bool sliding;
  };
  const Case cases[] = {
      {"carrier leans", true, 8000, 0, 0, true},
      {"slower player falls", false, 8000, 0, 1, false},
      {"faster player leans", false, 100, 0, 0, true},
      {"hit always falls", true, 8000, kTackleHit, 1, false},
  };
  for (const Case& c : cases) {
    OnFieldObject& p = Obj(4);
    OnFieldObject& partner = Obj(15);
    // The partner's speed is compared with this player's 2000. At 8000 this player is the slower
    // one and falls (result 1). At 100 he is the faster one and leans, sliding (result 0).
    partner.speed = c.partnerSpeed;
    // lastContact names record 15 as the player whose speed is compared.
    p.lastContact = 15;
    p.moveFlags = kMoveStopped;
    p.sideFlags = c.carrier ? kSideCarrier : 0;
    p.tackleFlags = c.tackle;
    p.engageFlags = 0;
    p.heading = p.facing = 0x4000;
    p.speed = 2000;
    p.pushHeading = 0x8000;  // from the side
    p.pushStrength = 30000;
    EXPECT_EQ(ApplyPush(p), c.want) << c.what;
    // Every case uses up the push, leaving pushStrength at 0.
    EXPECT_EQ(p.pushStrength, 0) << c.what;
    EXPECT_EQ((p.moveFlags & kMoveSliding) != 0, c.sliding) << c.what;
  }
  // Contacts of a block or a tackle come first.
  OnFieldObject& p = Obj(4);
  // A block contact comes before the push check: the result is 2 and the engage flags are cleared.
  // A tackle contact then gives 3.
  p.engageFlags = kEngageBlockContact;
  EXPECT_EQ(ApplyPush(p), 2);
  EXPECT_EQ(p.engageFlags, 0);
  p.tackleFlags = kTackleContact;
  EXPECT_EQ(ApplyPush(p), 3);
}

}  // namespace
}  // namespace hm
