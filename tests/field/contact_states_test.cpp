// Falls, tackles, blocks and the human moves, tick by tick with the
// animation advancing as the match screen drives it.
#include <gtest/gtest.h>

#include "field/action_states.h"
#include "field/ball_handling.h"
#include "field/contact_states.h"
#include "field/contacts.h"
#include "field/field_random.h"
#include "field/locomotion.h"
#include "field/play_rules.h"
#include "field/sound_events.h"
#include "tests/field/field_fixture.h"

namespace hm {
namespace {

// The fixture starts a snapped play in phase 4 with the line at -20 yd. Every record is upright
// and may tackle, spread 10 yd apart along x: record 1 at -100 yd, 11 at 0, 21 at +100. Pair data
// is then refreshed so contacts start from these spots.
class ContactStatesTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    NumberRecords();
    PlayState& s = Play();
    s.ballSnapped = 1;
    s.playPhase = 4;
    s.scrimmageX = -20 * kYard;
    s.down = 1;
    s.firstDownLine = -10 * kYard;
    s.returnMark = kNoMark;
    for (ResultBit b : {kResultBallInPlay, kResultKickersAdvance, kResultAnyCatcher, kResultKickersRecover}) SetResult(b);
    for (int i = 1; i < kObjectCount; ++i) {
      OnFieldObject& p = Obj(i);
      p.posX = (i - 11) * 10 * kYard;
      p.tackleFlags = kTackleUpright | kTackleMayTackle;
      p.reachHeight = kUprightReach;
    }
    RefreshAllPairs();
    UpdatePairCache();
  }
  // One play tick for a record, then one animation step (the match screen
  // shows a frame a tick here).
  static void Tick(OnFieldObject& p) {
    // The pair cache is brought up to date first, so the state's actionTick sees distances from
    // the positions of the previous tick.
    UpdatePairCache();
    p.actionTick(p);
    AdvanceAnimation(p);
    ++Play().playTick;
  }
};

TEST_F(ContactStatesTest, CarrierHitFallsAndThePlayEndsHalfwayDown) {
  OnFieldObject& p = Carrier(3);
  p.moveFlags |= kMoveTouched;
  p.lastContact = 15;
  p.heading = p.facing = 0x4000;
  StartFall(p);
  EXPECT_EQ(p.animId, kAnimFallForward);
  EXPECT_EQ(p.tackleFlags & kTackleUpright, 0);
  EXPECT_EQ(Play().tacklerIndex, 15);
  int t = 0;
  while (!HasResult(kResultPlayOver) && t < 20) {
    // Sampled before the tick, so the play ends on the very tick that begins with the animation
    // past halfway.
    const bool past = AnimationPast(p, 0x8000);
    Tick(p);
    EXPECT_EQ(HasResult(kResultPlayOver), past) << t;
    ++t;
  }
  EXPECT_EQ(t, 5);  // frames 0, 0x2000, 0x4000, 0x6000, then 0x8000
  EXPECT_NE(Play().playEvents & kEventCarrierDown, 0);
  EXPECT_NE(p.moveFlags & kMoveOnGround, 0);
}

TEST_F(ContactStatesTest, UntouchedDiverGetsUpAndPlaysOn) {
  OnFieldObject& p = Carrier(3);
  p.heading = p.facing = 0x4000;
  p.speed = 4096;
  ASSERT_TRUE(TryDive(p));
  // The dive lifts speed by half: 4096 becomes 6144.
  EXPECT_EQ(p.speed, 6144);
  EXPECT_EQ(p.contactRadius, kDiveContactRadius);
  int lying = 0;
  for (int t = 0; t < 80 && p.animId != kAnimGetUpFront; ++t) {
    Tick(p);
    if (p.animId == kAnimLieFront) ++lying;
  }
  EXPECT_EQ(p.animId, kAnimGetUpFront);
  EXPECT_EQ(lying, kDiveLyingTicks);
  EXPECT_EQ(p.contactRadius, kStandingContactRadius);
  EXPECT_FALSE(HasResult(kResultPlayOver));
  // Runs until the get-up animation ends or the record has no actionTick left.
  for (int t = 0; t < 20 && p.actionTick != nullptr && p.animId == kAnimGetUpFront; ++t) Tick(p);
  EXPECT_EQ(p.animId, kAnimStandWithBall);

  // Refused when he does not face where he runs.
  OnFieldObject& q = Obj(4);
  q.heading = 0x4000;
  // 8194 units off his running heading is refused; 8193 is the widest offset allowed.
  q.facing = static_cast<Heading>(0x4000 + 8194);
  EXPECT_FALSE(TryDive(q));
  q.facing = static_cast<Heading>(0x4000 + 8193);
  EXPECT_TRUE(TryDive(q));
}

TEST_F(ContactStatesTest, TackledCarrierLiesAYardInFrontOfTheTackler) {
  OnFieldObject& r = Carrier(3);
  OnFieldObject& t = Obj(14);
  r.posX = 0;
  r.heading = r.facing = 0x4000;
  r.speed = 9830;
  r.rushSkill = 0;
  t.posX = kYard / 2;
  t.heading = t.facing = 0xC000;
  t.speed = 6554;
  RefreshAllPairs();
  UpdatePairCache();
  PairContact(r, t);
  ASSERT_EQ(r.engagePartner, 14);
  // Both sides' push checks give 3, the wrap-up result, before either enters the tackled state.
  ASSERT_EQ(ApplyPush(r), 3);
  ASSERT_EQ(ApplyPush(t), 3);
  StartTackled(t);
  StartTackled(r);
  EXPECT_EQ(Play().tacklerIndex, 14);
  EXPECT_EQ(r.animId, kAnimTackledBackward);
  int lying = 0;
  for (int k = 0; k < 60 && r.animId != kAnimGetUpBack; ++k) {
    // The tackler ticks first, so on each tick the carrier's position follows the tackler's new
    // spot and facing.
    Tick(t);
    Tick(r);
    if (r.animId == kAnimGetUpBack) break;
    Fixed dx = 0, dy = 0;
    FromPolar(t.facing, kYard, &dx, &dy);
    // While tackled and lying, the carrier is held one yard along the tackler's facing and faces
    // him (facing + 0x8000).
    ASSERT_EQ(r.posX, t.posX + dx) << k;
    ASSERT_EQ(r.posY, t.posY + dy) << k;
    ASSERT_EQ(r.facing, static_cast<Heading>(t.facing + 0x8000)) << k;
    if (r.animId == kAnimLieBack) ++lying;
  }
  EXPECT_EQ(lying, kLyingTicks);
  EXPECT_TRUE(HasResult(kResultPlayOver));
}

TEST_F(ContactStatesTest, HoldLengthsAndTheEndOfABlock) {
  struct Case {
    Fixed blockSkill;
    int base;
  };
  for (const Case& c : {Case{0x8000, 60}, Case{0x4000, 30}}) {
    OnFieldObject& k = Obj(2);
    OnFieldObject& d = Obj(13);
    k.blockSkill = c.blockSkill;
    d.passRushSkill = 0x6000;
    d.quicknessSkill = 0x8000;
    d.strengthSkill = 0xA000;
    k.engagePartner = 13;
    d.engagePartner = 2;
    k.engageFlags = kEngageBlocking;
    d.engageFlags = kEngageBlocked;
    for (int seed : {3, 500, 40000}) {
      SetFieldSeed(static_cast<uint16_t>(seed));
      // The seed is reset after this draw, so StartEngaged draws this same roll; the hold is then
      // base + roll. Against these defender skills, a blockSkill of 0x8000 gives a base of 60 and
      // 0x4000 gives 30.
      const int roll = FieldRandom(60);
      SetFieldSeed(static_cast<uint16_t>(seed));
      StartEngaged(d);
      EXPECT_EQ(d.stateTimer, c.base + roll) << c.blockSkill;
    }
  }
  // A blocker whose partner leaves contact ends the block on his next tick
  // and stands ready.
  OnFieldObject& k = Obj(2);
  k.stateTimer = 30;
  k.pushHeading = 0xC000;
  StartEngaged(k);
  EXPECT_EQ(k.animId, kAnimEngaged);
  // Contact is cut both ways: the contact mask is cleared and the pair is set 40 yd apart, so the
  // next tick ends the block for both records.
  k.contactMask = 0;
  Obj(2).posX = -20 * kYard;
  Obj(13).posX = 20 * kYard;
  Tick(k);
  EXPECT_EQ(k.engagePartner, 0);
  EXPECT_EQ(Obj(13).engagePartner, 0);
  EXPECT_EQ(k.animId, kAnimStand);
  EXPECT_EQ(k.engageFlags & (kEngageBlocking | kEngageBlockContact), 0);
}

// A held defender who is given a new move while the block holds (his zone
// drop starts, say) slips off and keeps that move's speed; one given
// nothing new gets back the speed he had when the block caught him.
TEST_F(ContactStatesTest, AMoveGivenDuringAHoldOutlastsTheBlock) {
  struct Case {
    const char* what;
    Fixed speedAtContact;
    Fixed speedOfNewMove;  // 0: no new move
    Fixed expected;
  };
  const Case cases[] = {
      {"drop ordered while held", 0, 0x2300, 0x2300},
      {"running when caught, nothing new", 0x2000, 0, 0x2000},
      {"running when caught, new move", 0x2000, 0x2300, 0x2300},
  };
  for (const Case& c : cases) {
    OnFieldObject& k = Obj(2);
    OnFieldObject& d = Obj(13);
    k.posX = 0;
    k.posY = d.posY = 0;
    d.posX = kYard;
    k.facing = 0x4000;
    d.topSpeed = 0x2300;
    k.engagePartner = 13;
    d.engagePartner = 2;
    k.engageFlags = kEngageBlocking;
    d.engageFlags = kEngageBlocked;
    k.pushHeading = 0xC000;
    d.pushHeading = 0x4000;
    d.desiredSpeed = c.speedAtContact;
    RefreshAllPairs();
    UpdatePairCache();
    StartEngaged(d);
    d.stateTimer = 100;
    // StartEngaged stops the held defender whatever speed he had. The case's speedAtContact is
    // what he gets back when no new move is given.
    ASSERT_EQ(d.desiredSpeed, 0) << c.what;
    if (c.speedOfNewMove != 0) {
      // The script's next leg, downfield and away from the blocker.
      d.desiredSpeed = c.speedOfNewMove;
      d.desiredHeading = 0x4000;
    } else {
      d.desiredHeading = 0x4000;
    }
    Tick(d);
    EXPECT_EQ(d.engagePartner, 0) << c.what;
    EXPECT_EQ(k.engagePartner, 0) << c.what;
    EXPECT_EQ(d.desiredSpeed, c.expected) << c.what;
  }
}

TEST_F(ContactStatesTest, LungeEngagesADefenderFacingIt) {
  OnFieldObject& k = Obj(2);
  OnFieldObject& d = Obj(13);
  k.posX = 0;
  k.desiredHeading = k.facing = 0x4000;
  k.assignTarget = 13;
  d.posX = kYard;
  d.heading = d.facing = 0xC000;
  d.passRushSkill = d.quicknessSkill = d.strengthSkill = 0x8000;
  k.blockSkill = 0x8000;
  RefreshAllPairs();
  StartBlockLunge(k, 40);
  EXPECT_EQ(k.speed, kLungeSpeed);
  EXPECT_NE(k.engageFlags & kEngageSetToBlock, 0);
  // Only the blocker is ticked; the branch below does for the defender what his own state would do
  // on his tick.
  for (int t = 0; t < 10 && k.animId == kAnimBlockLunge; ++t) {
    Tick(k);
    // The defender's own state would take the block contact on his tick.
    if (d.engageFlags & kEngageBlockContact) {
      d.engageFlags &= static_cast<uint8_t>(~kEngageBlockContact);
      StartEngaged(d);
    }
  }
  EXPECT_EQ(k.animId, kAnimEngaged);
  EXPECT_EQ(k.engagePartner, 13);
  EXPECT_EQ(d.engagePartner, 2);
  EXPECT_EQ(k.engageFlags & kEngageSetToBlock, 0);
  EXPECT_EQ(k.facing, 0x4000);
  EXPECT_EQ(d.facing, 0xC000);
  // The defender's hold is 60 plus a roll below 60, because both records here have skills of
  // 0x8000.
  EXPECT_GE(d.stateTimer, 60);
  EXPECT_LT(d.stateTimer, 120);
}

TEST_F(ContactStatesTest, JumpAndCoverUpRestoreExactly) {
  OnFieldObject& p = Obj(5);
  StartJump(p);
  EXPECT_EQ(p.reachHeight, kJumpReach);
  for (int t = 0; t < 20 && p.animId == kAnimJump; ++t) Tick(p);
  EXPECT_EQ(p.animId, kAnimRun);
  EXPECT_EQ(p.reachHeight, kUprightReach);

  // Cover-up: every exit but a block contact puts the skills back.
  struct Case {
    const char* what;
    uint8_t tackleFlags;
    uint8_t engageFlags;
    uint8_t expectAnim;
    bool restored;
  };
  const Case cases[] = {
      {"animation ends", kTackleUpright, 0, kAnimRun, true},
      {"knocked over", kTackleUpright | kTackleHit, 0, kAnimFallForward, true},
      {"tackled", kTackleUpright | kTackleContact, 0, kAnimTackledForward, true},
      {"block contact ignored", kTackleUpright, kEngageBlockContact, kAnimCoverUp, false},
  };
  for (const Case& c : cases) {
    OnFieldObject& q = Obj(6);
    q.rushSkill = 40000;
    q.handsSkill = 30000;
    q.desiredSpeed = 9000;
    q.heading = q.facing = 0x4000;
    q.tackleFlags = kTackleUpright;
    q.engageFlags = 0;
    StartCoverUp(q);
    // Cover-up moves 13107, a fifth of 0x10000, from hands to rush and sets the cover-up speed;
    // restoring undoes both skills and the speed.
    EXPECT_EQ(q.rushSkill, 40000 + 13107) << c.what;
    EXPECT_EQ(q.handsSkill, 30000 - 13107) << c.what;
    EXPECT_EQ(q.desiredSpeed, kCoverUpSpeed) << c.what;
    q.tackleFlags = c.tackleFlags;
    q.engageFlags = c.engageFlags;
    // Only the case where the animation ends runs until it finishes; each of the others checks the
    // state after a single tick.
    if (c.expectAnim == kAnimRun) {
      for (int t = 0; t < 20 && q.animId == kAnimCoverUp; ++t) Tick(q);
    } else {
      Tick(q);
    }
    EXPECT_EQ(q.animId, c.expectAnim) << c.what;
    EXPECT_EQ(q.rushSkill == 40000 && q.handsSkill == 30000, c.restored) << c.what;
    if (c.expectAnim == kAnimRun) {
      EXPECT_EQ(q.desiredSpeed, 9000);
    }
  }
}

}  // namespace
}  // namespace hm
