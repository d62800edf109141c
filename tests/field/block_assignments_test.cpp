#include <gtest/gtest.h>

#include "field/behaviour.h"
#include "field/block_assignments.h"
#include "field/blocking.h"
#include "field/field_hooks.h"
#include "field_fixture.h"

namespace hm {
namespace {

class BlockAssignmentsTest : public FieldTest {
protected:
  void SetUp() override {
    FieldTest::SetUp();
    NumberRecords();
    for (int i = 1; i < kObjectCount; ++i)
      Obj(i).posX = 200 * kYard;
  }
  // The double team of record 14 by records 5 (opcode 65) and 6 (opcode
  // 66), second defender 15, in the frame of a play toward +x mirrored for
  // direction 1; then the defender moves by (dx, dy) in that frame.
  static void DoubleTeam(uint8_t direction, Fixed dx, Fixed dy,
                         bool both = true) {
    Play().playDirection = direction;
    const Fixed f = direction == 0 ? 1 : -1;
    Place(14, f * kYard, 0);
    Place(5, 0, -f * kYard);
    Place(6, 0, f * kYard);
    for (int i : {5, 6}) {
      Obj(i).assignTarget = 14;
      Obj(i).altTarget = 15;
    }
    RegisterComboBlock(Obj(5), true);
    if (both)
      RegisterComboBlock(Obj(6), false);
    Place(14, f * (kYard + dx), f * dy);
  }
};

TEST_F(BlockAssignmentsTest, TheDoubleTeamDecidesFromTheWayTheDefenderMoves) {
  struct Case {
    Fixed dx, dy;
    int decision;
  } cases[] = {
      {kYard / 2, 0, 2},           // stays
      {-3 * kYard, 0, 2},          // drives straight in
      {-2 * kYard, -2 * kYard, 1}, // slants one way
      {-2 * kYard, 2 * kYard, 3},  // the other way
      {0, 3 * kYard, 4},           // wide
      {0, -3 * kYard, 4},
  };
  for (uint8_t direction : {0, 1}) {
    for (const Case &c : cases) {
      SetUp();
      DoubleTeam(direction, c.dx, c.dy);
      EXPECT_EQ(ComboBlockDecision(Obj(5)), c.decision)
          << int(direction) << " " << c.dx << "," << c.dy;
      Place(14, 0, 0); // made once, kept
      EXPECT_EQ(ComboBlockDecision(Obj(6)), c.decision);
    }
  }
}

TEST_F(BlockAssignmentsTest, EachBlockerPlaysHisPartOfTheDecision) {
  struct Case {
    Fixed dx, dy;
    int firstTarget;
    ObjectFn firstNext, firstAfter;
    int secondTarget;
    ObjectFn secondNext;
  } cases[] = {
      {0, 0, 14, BehaviourBlockApproach, BehaviourComboSwitch, 14,
       BehaviourBlockApproach},
      {-2 * kYard, -2 * kYard, 14, BehaviourBlockApproach, BlockAfterEngage, 15,
       BehaviourBlockApproach},
      {-2 * kYard, 2 * kYard, 15, BehaviourTargetBlockApproach, nullptr, 14,
       BehaviourBlockApproach},
      {0, 3 * kYard, 15, BehaviourTargetBlockApproach, nullptr, kNoTarget,
       BehaviourFireOutWait},
  };
  for (const Case &c : cases) {
    SetUp();
    DoubleTeam(0, c.dx, c.dy);
    Refresh();
    for (int i : {5, 6}) {
      Obj(i).commandFlags |= kCommandLegDone;
      Obj(i).behaviourTick =
          i == 5 ? BehaviourComboFirst : BehaviourComboSecond;
      RunBehaviour(Obj(i));
    }
    EXPECT_EQ(Obj(5).assignTarget, c.firstTarget);
    EXPECT_EQ(Obj(5).behaviourTick, c.firstNext);
    if (c.firstAfter != nullptr) {
      EXPECT_EQ(Obj(5).afterEngageBehaviour, c.firstAfter);
    }
    EXPECT_EQ(Obj(6).assignTarget, c.secondTarget);
    EXPECT_EQ(Obj(6).behaviourTick, c.secondNext);
  }
}

TEST_F(BlockAssignmentsTest,
       WithoutAPartnerOrARecordBothFireOutWithoutATarget) {
  DoubleTeam(0, 0, 0, false);
  EXPECT_EQ(ComboBlockDecision(Obj(5)), 0);
  EXPECT_EQ(ComboBlockDecision(Obj(6)), 0);
  // All three records taken: a fourth double team registers nothing and
  // decides nothing.
  for (int d : {16, 17}) {
    Obj(7).assignTarget = static_cast<uint8_t>(d);
    RegisterComboBlock(Obj(7), true);
  }
  Obj(8).assignTarget = 18;
  RegisterComboBlock(Obj(8), true);
  RegisterComboBlock(Obj(8), false);
  EXPECT_EQ(ComboBlockOf(18), -1);
  EXPECT_EQ(ComboBlockDecision(Obj(8)), 0);
  for (int i : {5, 6, 8}) {
    Obj(i).commandFlags |= kCommandLegDone;
    Obj(i).behaviourTick = i == 6 ? BehaviourComboSecond : BehaviourComboFirst;
    RunBehaviour(Obj(i));
    EXPECT_EQ(Obj(i).assignTarget, kNoTarget);
    EXPECT_EQ(Obj(i).behaviourTick, BehaviourFireOutWait);
  }
}

// A named target still on his side of the line is left alone until the
// last third of the approach leg; once he has crossed he is taken at once.
TEST_F(BlockAssignmentsTest, ANamedTargetIsTakenOnceHeCrossesOrLateInTheLeg) {
  struct Case {
    Fixed targetX; // beyond the line toward the defence when positive
    int32_t playTick;
    bool engaged;
  } cases[] = {
      {2 * kYard, 5, false}, // on his side, early in the leg
      {-kYard, 5, true},     // crossed into the offence's side
      {2 * kYard, 25, true}, // on his side, the last third of the leg
  };
  for (uint8_t direction : {0, 1}) {
    for (const Case &c : cases) {
      SetUp();
      Play().playDirection = direction;
      Play().scrimmageX = 0;
      const Fixed f = direction == 0 ? 1 : -1;
      Place(5, -2 * f * kYard, 0);
      Place(14, f * c.targetX, 0);
      Refresh();
      OnFieldObject &p = Obj(5);
      p.assignTarget = 14;
      p.legTicks = 30;
      p.arrivalTick = 30;
      Play().playTick = c.playTick;
      p.behaviourTick = BehaviourTargetBlockApproach;
      RunBehaviour(p);
      EXPECT_EQ(p.behaviourTick != BehaviourTargetBlockApproach, c.engaged)
          << int(direction) << " " << c.targetX << " tick " << c.playTick;
    }
  }
}

TEST_F(BlockAssignmentsTest, SlotsMapToTheOtherSide) {
  EXPECT_EQ(OpponentOfSlot(0, Obj(3)), 12);
  EXPECT_EQ(OpponentOfSlot(10, Obj(3)), 22);
  EXPECT_EQ(OpponentOfSlot(4, Obj(15)), 5);
  EXPECT_EQ(OpponentOfSlot(99, Obj(15)), 99);
  EXPECT_EQ(OpponentOfSlot(-1, Obj(3)), 255);
  Play().playDirection = 1;
  EXPECT_EQ(MirrorByDirection(3 * kYard), -3 * kYard);
}

TEST_F(BlockAssignmentsTest, APullerRunsHisThreeLegsThenEscorts) {
  Play().scrimmageX = 10 * kYard;
  OnFieldObject &p = Obj(4);
  Place(4, 9 * kYard, 0);
  const int8_t o[6] = {-2, 4,  8,
                       8,  16, 0}; // 2 yd back, then (11, 2), then (12, 4)
  EXPECT_TRUE(StartBlockingAssignment(p, 71, o));
  EXPECT_EQ(p.targetX, 7 * kYard);
  EXPECT_EQ(p.targetY, 0);
  EXPECT_EQ(p.nearRadius, kBlockNearRadius);
  RunBehaviour(p);
  EXPECT_EQ(p.behaviourTick, BehaviourPullLeadFirst);
  p.commandFlags |= kCommandLegDone;
  RunBehaviour(p);
  EXPECT_EQ(p.behaviourTick, BehaviourPullLeadSecond);
  EXPECT_EQ(p.targetX, 11 * kYard);
  EXPECT_EQ(p.targetY, 2 * kYard);
  p.commandFlags |= kCommandLegDone;
  RunBehaviour(p);
  EXPECT_EQ(p.behaviourTick, BehaviourPullLeadEnd);
  EXPECT_EQ(p.targetX, 12 * kYard);
  EXPECT_EQ(p.targetY, 4 * kYard);
  p.commandFlags |= kCommandLegDone;
  RunBehaviour(p);
  EXPECT_EQ(p.behaviourTick, BehaviourEscortStart);
}

} // namespace
} // namespace hm
