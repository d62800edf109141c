/*
 * Tests of the blocking behaviours: approach and lunge, short chip engagements, the pass set and
 * the slide protection. Each test places a few records, sets a record's behaviourTick and calls
 * RunBehaviour. It then reads which behaviour the record moved on to, and its target point,
 * heading or timers. The fixture numbers the records and parks every other one 200 yd away, so
 * only the records a test places are near each other.
 */
#include <gtest/gtest.h>

#include "field/behaviour.h"
#include "field/blocking.h"
#include "field/field_hooks.h"
#include "field_fixture.h"

namespace hm {
namespace {

class BlockingTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    NumberRecords();
    for (int i = 1; i < kObjectCount; ++i) Obj(i).posX = 200 * kYard;
  }
  // Runs the behaviour until the record's think tick (mask 7) has passed.
  static void RunThinkTick(OnFieldObject& p) {
    // Runs the behaviour at most eight times, raising playTick after each run. It returns right
    // after the run on the first tick for which IsThinkTick reports true, so the targets read next
    // come from a think tick.
    for (int k = 0; k < 8; ++k, ++Play().playTick) {
      RunBehaviour(p);
      if (IsThinkTick(p, 7)) return;
    }
  }
};

TEST_F(BlockingTest, ABlockerApproachesLungesOrDropsASlippedTarget) {
  struct Case {
    Fixed x;
    ObjectFn next;
  } cases[] = {
      {5 * kYard, BehaviourBlockApproach},
      {kYard + kYard / 2, BehaviourBlockEngaged},
      {-3 * kYard, BehaviourEscortStart},
  };
  // SetUp is not called between cases: Place and Refresh reset both positions, and every field the
  // test reads is set again each time.
  for (const Case& c : cases) {
    OnFieldObject& p = Obj(6);
    Place(6, 0, 0);
    // Target ahead at 5 yd keeps the approach, at 1.5 yd the blocker engages, and 3 yd behind him
    // counts as slipped.
    Place(16, c.x, 0);
    Refresh();
    p.assignTarget = 16;
    Obj(16).claimedBy = 6;
    EngageOpponent(p, BlockAfterEngage, BlockEngageTicks);
    RunBehaviour(p);
    EXPECT_EQ(p.behaviourTick, c.next) << c.x / kYard;
    // A dropped target clears both links, the blocker's assignTarget and the target's claimedBy.
    if (c.next == BehaviourEscortStart) {
      EXPECT_EQ(p.assignTarget, 0);
      EXPECT_EQ(Obj(16).claimedBy, 0);
    } else {
      EXPECT_EQ(p.assignTarget, 16);
    }
  }
}

TEST_F(BlockingTest, AShortEngagementEndsWhenContactIsLost) {
  OnFieldObject& p = Obj(6);
  Place(6, 0, 0);
  Place(16, kYard, 0);
  Refresh();
  p.assignTarget = 16;
  StartChip(p, 76, 20);
  // Saved before engaging so the last check can show that BehaviourChipEnd hands back the
  // behaviour StartChip left.
  ObjectFn before = p.resumeBehaviour;
  EngageOpponent(p, BehaviourChipEnd, kChipEngageTicks);
  RunBehaviour(p);
  ASSERT_EQ(p.behaviourTick, BehaviourBlockEngaged);
  p.engageFlags |= kEngageBlocking;
  RunBehaviour(p);  // in contact: the engagement counts
  EXPECT_EQ(p.engageTimer, 2);
  EXPECT_EQ(p.behaviourTick, BehaviourBlockEngaged);
  p.engageFlags = 0;
  // With kEngageBlocking cleared, the engagement ends at once even though engageTimer has not run
  // out.
  RunBehaviour(p);  // contact lost: ends
  EXPECT_EQ(p.behaviourTick, BehaviourChipEnd);
  RunBehaviour(p);
  EXPECT_EQ(p.behaviourTick, before);
  EXPECT_TRUE(p.commandFlags & kCommandRunNow);
}

TEST_F(BlockingTest, APassBlockerHoldsTheLineThenSquaresUpToEngage) {
  PlayState& s = Play();
  s.ballFlags = kBallHeld;
  s.ballCarrier = 1;
  Place(1, -5 * kYard, 0);
  Place(13, 3 * kYard, 0);
  OnFieldObject& p = Obj(5);
  Place(5, -kYard, 2 * kYard);
  p.assignTarget = 13;
  Refresh();
  EngagePassRusher(p);
  RunThinkTick(p);
  // The blocker's target stays on the line from the carrier at -5 yd toward the rusher, at the
  // blocker's own distance from the carrier, to within 1/8 yd.
  const Fixed own = PairDistance(5, 1);
  EXPECT_NEAR(p.targetX, -5 * kYard + own, kYard / 8);
  EXPECT_NEAR(p.targetY, 0, kYard / 8);
  EXPECT_EQ(p.desiredSpeed, p.topSpeed);
  // At 3 yd he turns to the rusher and engages only once facing him.
  Place(5, 0, 0);
  Refresh();
  p.facing = 0;
  p.desiredSpeed = 0;
  RunBehaviour(p);
  EXPECT_EQ(p.behaviourTick, BehaviourPassBlock);
  EXPECT_EQ(p.desiredHeading, 0x4000);
  // Facing exactly kSquareUpAngle short of the rusher's heading is enough to engage; facing 0 was
  // not.
  p.facing = 0x4000 - kSquareUpAngle;
  RunBehaviour(p);
  EXPECT_EQ(p.behaviourTick, BehaviourPassBlockEngaged);
}

// Out of contact long enough, a pass blocker turns back to his rusher
// where the rusher is now.
TEST_F(BlockingTest, APassBlockerOutOfContactTurnsToWhereHisRusherIsNow) {
  OnFieldObject& p = Obj(5);
  Place(5, 0, 0);
  Place(13, 2 * kYard, 0);
  Refresh();
  // Moved after Refresh, so the goal heading of 0x8000, toward (0, 2 yd), shows the turn uses his
  // live spot and not the cached +x bearing of 0x4000.
  Place(13, 0, 2 * kYard);  // he has slipped round since the last refresh
  p.assignTarget = 13;
  p.behaviourTimer = 0;
  p.behaviourTick = BehaviourPassBlockEngaged;
  RunBehaviour(p);
  EXPECT_EQ(p.behaviourTick, BehaviourPassBlock);
  EXPECT_EQ(p.goalHeading, 0x8000);
}

TEST_F(BlockingTest, TheLineSlidesAwayFromTheCrowdUnlessAManIsOverTheBall) {
  struct Case {
    uint8_t direction;
    bool overBall;
    int16_t slide;
    Heading upper, lower;  // the linemen 2 yd to +y and to -y
  } cases[] = {
      {0, true, 0, 0x3800, 0x4800},
      {1, true, 0, 0x4800 + 0x8000, 0x3800 + 0x8000},
      {0, false, 0x0800, 0x4800, 0x4800},
      {1, false, -0x0800, 0xC000 - 0x0800, 0xC000 - 0x0800},
  };
  // SetUp runs each case so that the previous case's placements and assignHeadings do not carry
  // over.
  for (const Case& c : cases) {
    SetUp();
    PlayState& s = Play();
    s.playDirection = c.direction;
    s.scrimmageX = 10 * kYard;
    const Fixed f = c.direction == 0 ? 1 : -1;
    // Record 14 sits 1.5 yd beyond the ball at y 0 when over the ball, otherwise 2 yd to +y,
    // joining the crowd of 15 and 17 on +y against 16 alone on -y.
    Place(14, 10 * kYard + f * (kYard + kYard / 2), c.overBall ? 0 : 2 * kYard);
    Place(15, 10 * kYard + f * 2 * kYard, 3 * kYard);
    Place(16, 10 * kYard + f * 3 * kYard, -3 * kYard);
    Place(17, 10 * kYard + f * 2 * kYard, 4 * kYard);
    Place(3, 10 * kYard, 0);
    Place(2, 10 * kYard, 2 * kYard);
    Place(4, 10 * kYard, -2 * kYard);
    // The center goes first: his call sets Field().behaviour.slideHeading, which is read before
    // the guards start. Without a man over the ball it is 0x0800, with the sign flipped for
    // direction 1; with one it is 0. The guards then take the play heading plus the slide, or fan
    // 0x0800 either side when it is 0.
    StartSlidePassSet(Obj(3));
    EXPECT_EQ(Field().behaviour.slideHeading, c.slide) << int(c.direction) << c.overBall;
    StartSlidePassSet(Obj(2));
    StartSlidePassSet(Obj(4));
    EXPECT_EQ(Obj(2).assignHeading, c.upper) << int(c.direction) << c.overBall;
    EXPECT_EQ(Obj(4).assignHeading, c.lower) << int(c.direction) << c.overBall;
    EXPECT_EQ(Obj(2).behaviourTick, BehaviourPassSet);
  }
}

}  // namespace
}  // namespace hm
