/*
 * Tests the decisions players make when they are not simply running an action: whether a carrier
 * runs, who chases a loose ball, how they react to play events, how long the timed states last,
 * where the huddle walk aims, who keeps a ball claim, and who pursues after a turnover. The
 * fixture numbers the records so that low indices are offence and high ones defence. Its helpers
 * write the shared play state (ball flags, carrier, result bits) that every predicate reads.
 * Behaviours run through RunBehaviour on each record's behaviourTick. Ball claims and the chaser
 * mask live in Field().behaviour and persist from one call to the next, so the order of calls in a
 * test matters.
 */
#include <gtest/gtest.h>

#include "field/ball_claims.h"
#include "field/behaviour.h"
#include "field/field_hooks.h"
#include "field/field_random.h"
#include "field_fixture.h"

namespace hm {
namespace {

// GiveBall marks the carrier both in the play state and in the record's side flags, and leaves the
// ball flags holding only kBallHeld. LooseBall sets the ball-in-play result and replaces the ball
// flags wholesale.
class BehaviourTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    NumberRecords();
  }
  static void GiveBall(int carrier) {
    Play().ballCarrier = carrier;
    Play().ballFlags = kBallHeld;
    Obj(carrier).sideFlags |= kSideCarrier;
  }
  static void LooseBall(uint8_t ballFlags) {
    Play().playResult.Set(kResultBallInPlay.byte, kResultBallInPlay.bit);
    Play().ballFlags = ballFlags;
  }
};

// A carrier keeps the ball for his script only when both kScriptRunning and kScriptFollowPath are
// set; either flag alone lets him run. A non-carrier never runs with the ball.
TEST_F(BehaviourTest, TheCarrierRunsUnlessHisScriptHoldsTheBall) {
  struct Case {
    bool carrier;
    uint8_t scriptFlags;
    bool runs;
  } cases[] = {
      {true, kScriptRunning | kScriptFollowPath, false},
      {true, kScriptRunning, true},
      {true, kScriptFollowPath, true},
      {false, 0, false},
  };
  for (const Case& c : cases) {
    OnFieldObject& qb = Obj(1);
    qb.sideFlags = c.carrier ? kSideCarrier : 0;
    qb.scriptFlags = c.scriptFlags;
    EXPECT_EQ(ShouldRunWithBall(qb), c.runs) << int(c.scriptFlags);
  }
}

TEST_F(BehaviourTest, ALooseBallIsChasedOnTheGroundAndOnceInTheAir) {
  OnFieldObject& off = Obj(3);   // offence
  OnFieldObject& def = Obj(14);  // defence
  EXPECT_FALSE(ShouldChaseBall(def));  // not in play
  LooseBall(0);
  EXPECT_TRUE(ShouldChaseBall(def));
  EXPECT_FALSE(ShouldChaseBall(off));  // the offence only with any catcher
  Play().playResult.Set(kResultAnyCatcher.byte, kResultAnyCatcher.bit);
  EXPECT_TRUE(ShouldChaseBall(off));
  Field().behaviour.ballChasers |= def.ownBit;
  EXPECT_FALSE(ShouldChaseBall(def));  // registered while the ball is in the air
  Play().ballFlags = kBallBounced;
  EXPECT_TRUE(ShouldChaseBall(def));  // sent again once it lies on the ground
  // Any pass target stops the defender from being sent, even when the ball has bounced.
  Play().passTarget = 5;
  EXPECT_FALSE(ShouldChaseBall(def));
  Play().passTarget = 0;
  Play().playResult.Set(kResultPlaceKick.byte, kResultPlaceKick.bit);
  EXPECT_FALSE(ShouldChaseBall(def));  // a place kick not yet thrown
  // The flags, results and chaser mask are all cleared, so the punt case is judged afresh and not
  // by the earlier registration.
  Play().ballFlags = 0;
  Play().playResult = {};
  LooseBall(0);
  Play().playResult.Set(kResultPunt.byte, kResultPunt.bit);
  Field().behaviour.ballChasers = 0;
  EXPECT_FALSE(ShouldChaseBall(def));  // a punt in the air
}

// Nothing fires before the ball is in play. A bounced loose ball sends the defender to chase,
// registers him as the defence's claimant and sets kEngagePlayingBall. Once the play is over, the
// chase itself switches to the after-whistle state on its next run and drops that flag.
TEST_F(BehaviourTest, ReactionChainsAnswerTheEventsOfAPlay) {
  OnFieldObject& off = Obj(4);
  OnFieldObject& def = Obj(15);
  EXPECT_FALSE(CheckOffenceReactions(off));
  EXPECT_FALSE(CheckDefenceReactions(def));
  LooseBall(kBallBounced);
  EXPECT_TRUE(CheckDefenceReactions(def));
  EXPECT_EQ(def.behaviourTick, BehaviourChaseBall);
  EXPECT_TRUE((def.engageFlags & kEngagePlayingBall) != 0);
  EXPECT_EQ(Field().behaviour.defenseBallClaim, 15);
  Play().playResult.Set(kResultPlayOver.byte, kResultPlayOver.bit);
  EXPECT_TRUE(CheckOffenceReactions(off));
  EXPECT_EQ(off.behaviourTick, BehaviourAfterWhistle);
  RunBehaviour(def);
  EXPECT_EQ(def.behaviourTick, BehaviourAfterWhistle);
  EXPECT_FALSE((def.engageFlags & kEngagePlayingBall) != 0);
}

// The timer reads 1 after 44 runs and 0 on the 45th, which is the run the pursuit begins. Record 2
// is offence, so StartReact gives it the offence variant.
TEST_F(BehaviourTest, ADefenderReactsForFortyFiveTicksThenPursues) {
  OnFieldObject& def = Obj(16);
  StartReact(def);
  ASSERT_EQ(def.behaviourTick, BehaviourReactDefence);
  for (int t = 0; t < 44; ++t) RunBehaviour(def);
  EXPECT_EQ(def.behaviourTimer, 1);
  RunBehaviour(def);
  EXPECT_EQ(def.behaviourTimer, 0);  // the pursuit starts on this run
  OnFieldObject& off = Obj(2);
  StartReact(off);
  EXPECT_EQ(off.behaviourTick, BehaviourReactOffence);
}

// Over 400 seeds (seed * 163, cut to 16 bits), the carrier's wait ranges from 7 to 66 runs and a
// non-carrier's from 7 to 21. The 200-run cap only keeps a stuck state from hanging the test.
TEST_F(BehaviourTest, AfterTheWhistleTheCarrierWaitsLongerThanTheRest) {
  GiveBall(5);
  int carrierMax = 0, otherMax = 0, carrierMin = 1000, otherMin = 1000;
  for (int seed = 0; seed < 400; ++seed) {
    SetFieldSeed(static_cast<uint16_t>(seed * 163));
    for (int i : {5, 6}) {
      OnFieldObject& p = Obj(i);
      StartAfterWhistle(p);
      int ticks = 0;
      while (p.behaviourTick == BehaviourAfterWhistle && ticks < 200) {
        RunBehaviour(p);
        ++ticks;
      }
      int& mx = i == 5 ? carrierMax : otherMax;
      int& mn = i == 5 ? carrierMin : otherMin;
      mx = std::max(mx, ticks);
      mn = std::min(mn, ticks);
    }
  }
  EXPECT_EQ(carrierMin, 7);
  EXPECT_EQ(carrierMax, 66);
  EXPECT_EQ(otherMin, 7);
  EXPECT_EQ(otherMax, 21);
}

// Offence (record 3) huddles 13 yd behind the next spot against the direction of play, and defence
// (record 15) 8 yd beyond it. The target is 3 yd short of that point on the player's side, and the
// walk speed and huddled state are set at once.
TEST_F(BehaviourTest, SidesWalkToTheirHuddlesStoppingThreeYardsShort) {
  struct Case {
    uint8_t direction;
    int index;
    Fixed huddleX;
  } cases[] = {
      {0, 3, 30 * kYard - 13 * kYard},
      {0, 15, 30 * kYard + 8 * kYard},
      {1, 3, 30 * kYard + 13 * kYard},
      {1, 15, 30 * kYard - 8 * kYard},
  };
  for (const Case& c : cases) {
    Play().playDirection = c.direction;
    Play().nextSpotX = 30 * kYard;
    Play().nextSpotY = 2 * kYard;
    OnFieldObject& p = Obj(c.index);
    p.posX = 30 * kYard;
    p.posY = 2 * kYard;  // level with the spot: the target lies on the line to it
    StartWalkToHuddle(p);
    // For example, with direction 0 and record 3, the huddle is at 17 yd and the player at 30 yd,
    // so the target is 20 yd.
    const Fixed toward = c.huddleX < p.posX ? 3 * kYard : -3 * kYard;
    EXPECT_NEAR(p.targetX, c.huddleX + toward, 64) << int(c.direction) << " " << c.index;
    EXPECT_NEAR(p.targetY, 2 * kYard, 64);
    EXPECT_EQ(p.desiredSpeed, kHuddleWalkSpeed);
    EXPECT_EQ(p.behaviourTick, BehaviourHuddled);
  }
}

// The ball lands at tick 50 and both defenders arrive earlier, so depth decides: b at 22 yd takes
// the claim from a even though he arrives 10 ticks later. a's later update then returns false, and
// both stay in the chaser mask.
TEST_F(BehaviourTest, BothDefendersEarlyTheDeeperKeepsTheClaim) {
  // The defence runs toward -x (direction 0): the larger x is deeper.
  LooseBall(0);
  Obj(kBallIndex).arrivalTick = 50;
  OnFieldObject& a = Obj(13);
  OnFieldObject& b = Obj(14);
  a.arrivalTick = 30;
  b.arrivalTick = 40;
  a.posX = 20 * kYard;
  b.posX = 22 * kYard;
  EXPECT_TRUE(UpdateBallClaim(a));
  EXPECT_TRUE(UpdateBallClaim(b));
  EXPECT_EQ(Field().behaviour.defenseBallClaim, 14);
  EXPECT_FALSE(UpdateBallClaim(a));
  EXPECT_EQ(Field().behaviour.ballChasers, a.ownBit | b.ownBit);
  // Turned round, the smaller x is deeper.
  ClearBallClaims();
  Play().playDirection = 1;
  EXPECT_TRUE(UpdateBallClaim(b));
  EXPECT_TRUE(UpdateBallClaim(a));
  EXPECT_EQ(Field().behaviour.defenseBallClaim, 13);
}

// The ball is down at tick 10, before anyone arrives, so arrival order decides: a claims first, b
// at 25 takes the claim, and c at 30 is refused. The claim holds the record index, so 2 + 1 is b.
TEST_F(BehaviourTest, ABallDownBeforeAnybodyGoesToTheEarliestArrival) {
  LooseBall(0);
  Obj(kBallIndex).arrivalTick = 10;
  OnFieldObject& a = Obj(2);
  OnFieldObject& b = Obj(3);
  OnFieldObject& c = Obj(4);
  a.arrivalTick = 40;
  b.arrivalTick = 25;
  c.arrivalTick = 30;
  EXPECT_TRUE(UpdateBallClaim(a));
  EXPECT_TRUE(UpdateBallClaim(b));
  EXPECT_FALSE(UpdateBallClaim(c));
  EXPECT_EQ(Field().behaviour.offenseBallClaim, 2 + 1);
  // A claimant who is there before the ball keeps it from a later one.
  Obj(kBallIndex).arrivalTick = 28;
  // With the ball at 28, b at 25 is there first and c at 30 is not, so c is refused again.
  EXPECT_FALSE(UpdateBallClaim(c));
  // One who comes after the ball loses it to one who comes before it.
  Obj(kBallIndex).arrivalTick = 20;
  // With the ball at 20, b at 25 now comes after it, and a, moved to 15, takes the claim.
  a.arrivalTick = 15;
  EXPECT_TRUE(UpdateBallClaim(a));
  EXPECT_EQ(Field().behaviour.offenseBallClaim, 2);
}

TEST_F(BehaviourTest, TurnoverPursuitByPlaceSpeedAndDistance) {
  // The defence intercepted; it now runs toward -x (offence direction 0).
  GiveBall(15);
  Obj(15).posX = 20 * kYard;
  Obj(15).topSpeed = 9000;
  struct Case {
    Fixed x;
    Fixed speed;
    int claim;
    bool pursues;
  } cases[] = {
      {18 * kYard, 5000, 0, true},   // between the carrier and his goal line
      {23 * kYard, 5000, 0, true},   // the ball's top speed is 0: any player is faster
      {23 * kYard, 5000, 6, true},   // 3 yd behind, slower than both
      {26 * kYard, 5000, 6, false},  // 6 yd behind
      {26 * kYard, 9500, 6, true},   // faster than the carrier
      {26 * kYard, 5000, 7, true},   // the claimant
  };
  // Record 6 stands as the claimant in the claim-6 cases. Its speed equals the carrier's 9000, so
  // 5000 is slower than both and 9500 faster than both.
  Obj(6).topSpeed = 9000;
  for (const Case& c : cases) {
    OnFieldObject& p = Obj(7);
    p.posX = c.x;
    p.topSpeed = c.speed;
    Field().behaviour.offenseBallClaim = c.claim;
    EXPECT_EQ(ShouldPursueAfterTurnover(p), c.pursues) << c.x / kYard << " " << c.claim;
  }
}

// StartChaseBall clears kScriptRunning. The target stays at 0 for seven runs and takes the ball's
// x on the eighth, after which the timer is reloaded to 7. The whistle ends the chase on the very
// next run.
TEST_F(BehaviourTest, TheChaseReaimsEveryEighthTickAndStopsAtTheWhistle) {
  LooseBall(kBallBounced);
  OnFieldObject& p = Obj(17);
  p.scriptFlags = kScriptRunning;
  StartChaseBall(p);
  EXPECT_EQ(p.scriptFlags & kScriptRunning, 0);
  Obj(kBallIndex).posX = 10 * kYard;
  for (int t = 0; t < 7; ++t) RunBehaviour(p);
  EXPECT_EQ(p.targetX, 0);
  RunBehaviour(p);
  EXPECT_EQ(p.targetX, 10 * kYard);
  EXPECT_EQ(p.behaviourTimer, 7);
  Play().playResult.Set(kResultPlayOver.byte, kResultPlayOver.bit);
  RunBehaviour(p);
  EXPECT_EQ(p.behaviourTick, BehaviourAfterWhistle);
}

}  // namespace
}  // namespace hm
