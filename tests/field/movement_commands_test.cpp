#include "field/movement_commands.h"

#include <gtest/gtest.h>

#include "field/behaviour.h"
#include "tests/field/field_fixture.h"

namespace hm {
namespace {

class MovementTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    NumberRecords();
    for (int i = 1; i < kObjectCount; ++i) {
      Obj(i).commandTick = CommandStop;
      Obj(i).posX = -40 * kYard;  // out of the way
    }
  }
  // Ticks until the player's script reaches `cursor`; the tick count, or -1.
  static int TicksUntilCursor(const OnFieldObject& p, int cursor, int limit = 300) {
    for (int t = 1; t <= limit; ++t) {
      TickPlayers();
      if (p.scriptCursor >= cursor) return t;
    }
    return -1;
  }
};

TEST_F(MovementTest, RunningLegPassesAtTopSpeedIntoTheNext) {
  OnFieldObject& p = Scripted(3, {25, 20, 0, 21, 60, 0, kScriptEndByte});
  p.posX = 0;
  StartSlotScript(p);
  ASSERT_GT(TicksUntilCursor(p, 6), 0);
  EXPECT_EQ(p.speed, p.topSpeed);
  EXPECT_EQ(p.exitSpeed, 0);  // the second leg stops at its spot
  EXPECT_GT(p.posX, 5 * kYard - p.topSpeed * 2);
  ASSERT_GT(TicksUntilCursor(p, 7), 0);
  EXPECT_EQ(p.speed, 0);
  EXPECT_NEAR(p.posX, 15 * kYard, kYard / 4);
}

TEST_F(MovementTest, OverdueRunningLegWithTheRecomputeMarkFinishes) {
  OnFieldObject& p = Scripted(3, {26, 100, 0, kOpOpenMark, kScriptEndByte});
  p.posX = 0;
  StartSlotScript(p);
  ASSERT_EQ(p.commandTick, &MoveTickRunning);
  // Pushed off course: the target is never passed, but the leg is overdue
  // and its arrival is to be recomputed.
  p.motionFlags |= kMotionRecomputeArrival;
  Play().playTick = p.arrivalTick + 2;
  ASSERT_FALSE(IsThinkTick(p, 7));
  MoveTickRunning(p);
  EXPECT_EQ(p.playerMarks & kMarkOpen, kMarkOpen);
  // A stopping leg waits for its target.
  OnFieldObject& q = Scripted(4, {22, 100, 0, kOpOpenMark, kScriptEndByte});
  q.posX = 0;
  StartSlotScript(q);
  q.motionFlags |= kMotionRecomputeArrival;
  Play().playTick = q.arrivalTick + 3;
  MoveTick(q);
  EXPECT_EQ(q.playerMarks & kMarkOpen, 0);
}

TEST_F(MovementTest, KickApproachesEndTwoYardsOffTheBall) {
  // The holder 7 yd behind the ball, the kicker 10 yd behind toward -y.
  Obj(7).roleCode = kRoleHolder;
  Obj(7).posX = -7 * kYard;
  Obj(7).posY = 0;
  OnFieldObject& k = Scripted(9, {32, kOpOpenMark, kScriptEndByte});
  k.posX = -10 * kYard;
  k.posY = -3 * kYard;
  UpdatePairCache();
  StartSlotScript(k);
  Fixed dx = 0, dy = 0;
  FromPolar(static_cast<Heading>(HeadingBetweenObjects(k, Obj(7)) + 0x9000), 2 * kYard, &dx, &dy);
  EXPECT_EQ(k.targetX, -7 * kYard + dx);
  EXPECT_EQ(k.targetY, dy);
  EXPECT_EQ(k.desiredSpeed, kKickApproachSpeed);
  const ObjectFn approach = k.commandTick;
  int kicked = 0;
  for (int t = 1; t <= 200 && !kicked; ++t) {
    TickPlayers();
    if (k.commandTick != approach) kicked = t;
  }
  ASSERT_GT(kicked, 0);
  EXPECT_EQ(k.playerMarks & kMarkOpen, 0);  // the script goes on a tick later
  TickPlayers();
  EXPECT_EQ(k.playerMarks & kMarkOpen, kMarkOpen);
}

TEST_F(MovementTest, CatchApproachEndsWhenTheBallIsTakenOrArrives) {
  OnFieldObject& ball = Obj(kBallIndex);
  ball.targetX = 20 * kYard;
  ball.posX = -30 * kYard;
  OnFieldObject& r = Scripted(8, {34, kOpOpenMark, kScriptEndByte});
  r.posX = 5 * kYard;
  StartSlotScript(r);
  GoToLandingPoint(r);
  EXPECT_EQ(r.backpedalSpeed, kCatcherBackpedalSpeed);  // slow when it started
  EXPECT_TRUE(r.engageFlags & kEngagePlayingBall);
  EXPECT_EQ(r.targetX, 20 * kYard);
  // Under the ball: it waits facing the ball, then watches it once it is
  // within 10 yards and is done a tick later.
  r.posX = 20 * kYard;
  for (int t = 0; t < 9; ++t) TickPlayers();
  ASSERT_TRUE(r.engageFlags & kEngagePlayingBall);
  ball.posX = 12 * kYard;
  RefreshBallPairs();
  TickPlayers();
  ASSERT_TRUE(r.engageFlags & kEngagePlayingBall);
  TickPlayers();
  EXPECT_FALSE(r.engageFlags & kEngagePlayingBall);

  // The ball caught by someone else ends the approach at once.
  GoToLandingPoint(r);
  Play().ballFlags = kBallHeld;
  TickPlayers();
  EXPECT_FALSE(r.engageFlags & kEngagePlayingBall);
}

TEST_F(MovementTest, ChasersGiveWayToAnEarlierTeammate) {
  struct Case {
    const char* what;
    int ownClaim, otherClaim;
    int32_t ownArrival, otherArrival;
    bool goesOn;
  };
  const Case cases[] = {
      {"holds the claim", 5, 14, 90, 10, true},
      {"no opponent claims", 4, 0, 10, 90, true},
      {"teammate earlier", 4, 14, 10, 20, false},
      {"opponent earlier", 4, 14, 30, 20, true},
  };
  for (const Case& c : cases) {
    SetUp();
    Obj(kBallIndex).posX = 0;
    OnFieldObject& p = Obj(5);
    p.posX = 10 * kYard;
    ChaseBall(p);
    Field().behaviour.offenseBallClaim = c.ownClaim;
    Field().behaviour.defenseBallClaim = c.otherClaim;
    Obj(c.ownClaim).arrivalTick = c.ownArrival;
    if (c.otherClaim) Obj(c.otherClaim).arrivalTick = c.otherArrival;
    for (int t = 0; t < 8; ++t) TickPlayers();  // one think tick of record 5
    EXPECT_EQ((p.engageFlags & kEngagePlayingBall) != 0, c.goesOn) << c.what;
  }
  // A ball picked up ends every chase.
  SetUp();
  OnFieldObject& p = Obj(5);
  ChaseBall(p);
  Play().ballFlags = kBallHeld;
  for (int t = 0; t < 8; ++t) TickPlayers();
  EXPECT_FALSE(p.engageFlags & kEngagePlayingBall);
}

}  // namespace
}  // namespace hm
