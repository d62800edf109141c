#include <gtest/gtest.h>

#include "field/fixed_math.h"
#include "field/opponent_choice.h"
#include "field_fixture.h"

namespace hm {
namespace {

class OpponentChoiceTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    NumberRecords();
    // Everybody far off the field unless a test places him.
    for (int i = 1; i < kObjectCount; ++i) Obj(i).posX = 200 * kYard;
    Obj(1).posX = 0;
    Obj(1).assignHeading = 0x4000;  // looks toward +x
  }
  static uint32_t Bits(std::initializer_list<int> records) {
    uint32_t m = 0;
    for (int r : records) m |= 1u << r;
    return m;
  }
};

TEST_F(OpponentChoiceTest, ScoresWeighAngleAgainstDistance) {
  Place(12, 4 * kYard, 0);
  Place(13, 3 * kYard, 0);
  Refresh();
  // The nearer of two at the same angle wins, and is claimed.
  EXPECT_EQ(PickOpponent(Obj(1), Bits({12, 13}), 0, 0), 13);
  EXPECT_EQ(Obj(1).assignTarget, 13);
  EXPECT_EQ(Obj(13).claimedBy, 1);
  // Taken by a teammate: never chosen again.
  EXPECT_EQ(PickOpponent(Obj(2), Bits({13}), 0, 0), 0);
  // An angle of 0x1000 off the centre weighs as much as half a yard.
  EXPECT_EQ(ScoreConeCandidate(Obj(1), Obj(12), 0x4000, 0) - ScoreConeCandidate(Obj(1), Obj(12), 0x3000, 0), -65536);
}

TEST_F(OpponentChoiceTest, AHumanCountsAtHalfHisDistanceAndTheBlockedAreSkipped) {
  Place(12, 3 * kYard, 0);
  Place(13, 5 * kYard, 0);
  Obj(13).sideFlags |= kSideHuman;
  Refresh();
  EXPECT_EQ(PickInCone(Obj(1), Bits({12, 13}), 0), 13);  // 2.5 yd weighed
  Place(13, 7 * kYard, 0);
  Refresh();
  EXPECT_EQ(PickInCone(Obj(1), Bits({12, 13}), 0), 12);
  Obj(12).engageFlags |= kEngageBlocked;
  EXPECT_EQ(PickInCone(Obj(1), Bits({12}), 0), 0);
  // The preference narrows the choice only when it leaves somebody: slot 1 is record 13.
  Obj(12).engageFlags = 0;
  EXPECT_EQ(PickOpponent(Obj(1), Bits({12, 13}), 1u << 1, 0), 13);
  EXPECT_EQ(PickOpponent(Obj(1), Bits({12}), 1u << 5, 0), 12);
  // Only the other side's players are candidates.
  Place(3, 1 * kYard, 0);
  Refresh();
  EXPECT_EQ(PickOpponent(Obj(4), Bits({3}), 0, 0), 0);
}

TEST_F(OpponentChoiceTest, TheDefaultConeWidensAtTickNinety) {
  struct Case {
    int32_t tick;
    Heading angle;  // off the centre
    bool inside;
  } cases[] = {
      {89, 0x2700, true}, {89, 0x2900, false}, {90, 0x2900, true}, {90, 0x4F00, true}, {90, 0x5100, false},
  };
  for (const Case& c : cases) {
    Play().playTick = c.tick;
    Fixed dx = 0, dy = 0;
    FromPolar(static_cast<Heading>(0x4000 + c.angle), 6 * kYard, &dx, &dy);
    Place(12, dx, dy);
    Refresh();
    EXPECT_EQ(PickInCone(Obj(1), Bits({12}), 0) == 12, c.inside) << c.tick << " " << c.angle;
  }
}

TEST_F(OpponentChoiceTest, SteeringTurnsAwayButNotTowardANearSideline) {
  OnFieldObject& p = Obj(1);
  p.goalHeading = 0x4000;
  p.desiredHeading = 0x4000;
  // An opponent ahead and slightly toward -y pushes the runner toward +y.
  struct Case {
    Fixed y;
    Heading expected;
  } cases[] = {
      {21 * kYard, 0x4000 + 0x800},
      {22 * kYard, 0x4000},
      {-22 * kYard, 0x4000 + 0x800},
  };
  for (const Case& c : cases) {
    Place(1, 0, c.y);
    Place(12, 3 * kYard, c.y - kYard);
    Refresh();
    p.desiredHeading = 0x4000;
    SteerAroundObstacles(p, Bits({12}), 0x800);
    EXPECT_EQ(p.desiredHeading, c.expected) << c.y / kYard;
  }
  // Toward -y the low sideline refuses.
  Place(1, 0, -22 * kYard);
  Place(12, 3 * kYard, -21 * kYard);
  Refresh();
  SteerAroundObstacles(p, Bits({12}), 0x800);
  EXPECT_EQ(p.desiredHeading, 0x4000);
  // Teammates weigh nothing but fill the sectors: straight ahead on both
  // sides leaves the goal heading, on one side only turns away from it.
  Place(1, 0, 0);
  Place(2, 3 * kYard, kYard / 8);
  Place(3, 3 * kYard, -kYard / 8);
  Refresh();
  p.desiredHeading = 0x4400;
  SteerAroundObstacles(p, Bits({2, 3}), 0x800);
  EXPECT_EQ(p.desiredHeading, 0x4000);
  SteerAroundObstacles(p, Bits({2}), 0x800);
  EXPECT_EQ(p.desiredHeading, 0x4000 - 0x800);
  // No obstacle in the mask: the goal heading.
  p.desiredHeading = 0x5000;
  SteerAroundObstacles(p, 1, 0x800);
  EXPECT_EQ(p.desiredHeading, 0x4000);
}

}  // namespace
}  // namespace hm
