// Two records touching: tackles, blocks and pushes between players, and a
// player reaching, catching or deflecting the ball.
#include <gtest/gtest.h>

#include <string>

#include "field/ball_flight.h"
#include "field/contacts.h"
#include "field/field_random.h"
#include "field/locomotion.h"
#include "field/match_state.h"
#include "field/play_rules.h"
#include "field/referee.h"
#include "field/sound_events.h"
#include "tests/field/field_fixture.h"

namespace hm {
namespace {

constexpr Fixed kTenth = 6554;  // 0.1 yd a tick

class ContactsTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    NumberRecords();
    Play().ballSnapped = 1;
    Play().returnMark = kNoMark;
    for (int i = 1; i < kObjectCount; ++i) {
      Obj(i).tackleFlags = kTackleUpright | kTackleMayTackle;
      Obj(i).reachHeight = 2 * kYard;
      Obj(i).handsSkill = Obj(i).rushSkill = Obj(i).tackleSkill = 0x8000;
      Obj(i).posX = (i - 11) * 10 * kYard;  // everyone apart
    }
  }
  static OnFieldObject& Place(int i, Fixed x, Fixed y, Heading heading, Fixed speed) {
    OnFieldObject& p = Obj(i);
    p.posX = x;
    p.posY = y;
    p.heading = p.facing = p.desiredHeading = heading;
    p.speed = speed;
    return p;
  }
  static void Refresh() {
    RefreshAllPairs();
    UpdatePairCache();
  }
  // The next draw of the field generator, without taking it.
  static uint16_t PeekSeed() {
    const uint16_t saved = FieldRandomGlobals().fieldSeed;
    const uint16_t u = NextFieldSeed();
    SetFieldSeed(saved);
    return u;
  }
};

TEST_F(ContactsTest, HeadOnAndMovingApart) {
  Play().ballFlags = kBallHeld | kBallDead;  // pushes are exchanged while the play is dead
  OnFieldObject& a = Place(1, 0, 0, 0x4000, kTenth);
  OnFieldObject& b = Place(12, kYard / 2, 0, 0xC000, kTenth);
  Refresh();
  PairContact(a, b);
  EXPECT_EQ(a.moveFlags & (kMoveStopped | kMoveTouched), kMoveStopped | kMoveTouched);
  EXPECT_EQ(b.moveFlags & (kMoveStopped | kMoveTouched), kMoveStopped | kMoveTouched);
  EXPECT_EQ(a.pushStrength, kTenth);
  EXPECT_EQ(b.pushStrength, kTenth);
  EXPECT_EQ(a.pushHeading, 0xC000);  // toward his own back
  EXPECT_EQ(b.pushHeading, 0x4000);
  EXPECT_EQ(a.lastContact, 12);

  // Moving apart: touched, but neither stopped nor pushed.
  Place(1, 0, 0, 0xC000, kTenth).moveFlags = 0;
  Place(12, kYard / 2, 0, 0x4000, kTenth).moveFlags = 0;
  a.pushStrength = b.pushStrength = 0;
  Refresh();
  PairContact(a, b);
  EXPECT_EQ(a.moveFlags, kMoveTouched);
  EXPECT_EQ(b.moveFlags, kMoveTouched);
  EXPECT_EQ(a.pushStrength + b.pushStrength, 0);
}

TEST_F(ContactsTest, WhoMayTackleByFacing) {
  struct Case {
    const char* what;
    Heading tacklerFacing;
    bool human;
    bool tackled;
  };
  // The carrier (1) runs toward +x; the defender (12) comes up behind him
  // faster, facing him or facing away.
  const Case cases[] = {
      {"facing the carrier", 0x4000, false, true},
      {"facing away", 0xC000, false, false},
      {"facing away, human", 0xC000, true, true},
  };
  for (const Case& c : cases) {
    SetUp();
    OnFieldObject& r = Place(1, 0, 0, 0x4000, kTenth);
    r.sideFlags |= kSideCarrier;
    r.rushSkill = 0;  // no break
    OnFieldObject& t = Place(12, -kYard / 2, 0, 0x4000, 2 * kTenth);
    t.facing = c.tacklerFacing;
    if (c.human) t.sideFlags |= kSideHuman;
    Refresh();
    PairContact(r, t);
    EXPECT_EQ((r.tackleFlags & kTackleHit) != 0, c.tackled) << c.what;
    EXPECT_EQ((t.tackleFlags & kTackleTackling) != 0, c.tackled) << c.what;
  }
}

TEST_F(ContactsTest, BreakChanceShrinksWithTheTick) {
  struct Case {
    int32_t tick;
    uint32_t chance;
  };
  for (const Case& c : {Case{10, 0x8000}, Case{300, 0x1000}}) {
    Play().playTick = c.tick;
    EXPECT_EQ(static_cast<uint32_t>(TackleTimeFactor()), c.chance);
    int breaks = 0, tackles = 0;
    for (int seed = 0; seed < 4000; seed += 7) {
      Obj(1).tackleFlags = Obj(12).tackleFlags = kTackleUpright | kTackleMayTackle;
      Obj(1).sideFlags |= kSideCarrier;
      Obj(12).facing = 0xC000;
      SetFieldSeed(static_cast<uint16_t>(seed));
      const uint16_t u = PeekSeed();
      const bool tackled = TryTackle(Obj(1), Obj(12), 0xC000, 0x4000, kTenth);
      EXPECT_EQ(tackled, u >= c.chance) << "tick " << c.tick << " u " << u;
      (tackled ? tackles : breaks)++;
    }
    EXPECT_GT(breaks, 0) << c.tick;
    EXPECT_GT(tackles, 0) << c.tick;
  }
}

TEST_F(ContactsTest, TacklerDownKnocksOverAndWrapUpKeepsSpeed) {
  // A tackler on one knee only hits the carrier: no wrap-up, and the
  // carrier's next push check is a fall.
  OnFieldObject& r = Place(1, 0, 0, 0x4000, 9830);
  r.sideFlags |= kSideCarrier;
  r.rushSkill = 0;
  OnFieldObject& t = Place(12, kYard / 2, 0, 0xC000, kTenth);
  t.tackleFlags = kTackleMayTackle;
  Refresh();
  EXPECT_FALSE(TryTackle(r, t, 0xC000, 0x4000, kTenth));
  EXPECT_NE(r.tackleFlags & kTackleHit, 0);
  EXPECT_EQ(t.tackleFlags & kTackleTackling, 0);
  EXPECT_EQ(ApplyPush(r), 1);

  // A carrier at 0.15 yd a tick wrapped up by a tackler at 0.1 the other
  // way: both move together, no faster than 0.15.
  SetUp();
  OnFieldObject& r2 = Place(1, 0, 0, 0x4000, 9830);
  r2.sideFlags |= kSideCarrier;
  r2.rushSkill = 0;
  OnFieldObject& t2 = Place(12, kYard / 2, 0, 0xC000, kTenth);
  Refresh();
  PairContact(r2, t2);
  EXPECT_EQ(r2.engagePartner, 12);
  EXPECT_EQ(t2.engagePartner, 1);
  EXPECT_EQ(r2.speed, t2.speed);
  EXPECT_EQ(r2.heading, t2.heading);
  EXPECT_LE(r2.speed, 9830);
  EXPECT_EQ(r2.fallSide(), 0x8000);  // face to face: backward
  EXPECT_NE(r2.tackleFlags & (kTackleBeingTackled | kTackleContact), 0);
  EXPECT_EQ(ApplyPush(t2), 3);
}

TEST_F(ContactsTest, EligibleReceiverIsNotStoppedAwayFromTheBall) {
  OnFieldObject& receiver = Place(2, 0, 0, 0x4000, kTenth);
  receiver.roleCode = 1u << kReceiverNumberShift;
  OnFieldObject& defender = Place(13, kYard / 2, 0, 0xC000, kTenth);
  Refresh();
  PairContact(receiver, defender);
  EXPECT_EQ(receiver.moveFlags & kMoveStopped, 0);
  EXPECT_NE(defender.moveFlags & kMoveStopped, 0);
  EXPECT_EQ(receiver.pushStrength, 0);
  EXPECT_EQ(defender.pushStrength, 0);
}

TEST_F(ContactsTest, BlockNeedsFaceToFace) {
  for (Heading defenderFacing : {Heading{0xC000}, Heading{0x6000}}) {
    SetUp();
    OnFieldObject& k = Place(1, 0, 0, 0x4000, kTenth);
    k.engageFlags = kEngageSetToBlock;
    OnFieldObject& d = Place(12, kYard / 2, 0, 0xC000, kTenth);
    d.facing = defenderFacing;
    Refresh();
    PairContact(k, d);
    const bool engaged = defenderFacing == 0xC000;
    EXPECT_EQ(k.engagePartner == 12, engaged);
    if (!engaged) continue;
    EXPECT_EQ(k.engageFlags & (kEngageBlocking | kEngageBlockContact), kEngageBlocking | kEngageBlockContact);
    EXPECT_EQ(d.engageFlags & (kEngageBlocked | kEngageBlockContact), kEngageBlocked | kEngageBlockContact);
    EXPECT_EQ(k.speed + d.speed, 0);
    EXPECT_EQ(k.pushHeading, 0xC000);
    EXPECT_EQ(d.pushHeading, 0x4000);
  }
}

TEST_F(ContactsTest, EncroachmentBeforeTheSnap) {
  PlayState& s = Play();
  s.ballSnapped = 0;
  s.playPhase = 3;
  s.scrimmageX = -20 * kYard;
  s.down = 2;
  s.firstDownLine = -16 * kYard;
  Match().options[kOptionPenalties] = 1;
  // Two computer players touching before the snap: nothing.
  OnFieldObject& a = Place(1, 0, 0, 0x4000, kTenth);
  OnFieldObject& d = Place(12, kYard / 2, 0, 0xC000, kTenth);
  Refresh();
  PairContact(a, d);
  EXPECT_EQ(s.penaltyId, 0);
  // A human-steered offensive player moved into a defender.
  a.sideFlags |= kSideHumanSteered;
  PairContact(a, d);
  EXPECT_EQ(Match().state.refereeSignal, kSignalFirstDown);  // the 5 yards reach the line
  EXPECT_EQ(s.penaltyId, kPenaltyEncroachment);
  EXPECT_TRUE(TestResult(s.playResult, kResultPlayOver));
  EXPECT_EQ(s.nextSpotX, -15 * kYard);
  EXPECT_EQ(s.down, 1);
}

class CatchTest : public ContactsTest {
 protected:
  void SetUp() override {
    ContactsTest::SetUp();
    SetResult(kResultBallInPlay);
    SetResult(kResultForwardPass);
    SetResult(kResultKickersAdvance);
    Place(3, 0, 0, 0x4000, 0).roleCode = 1u << kReceiverNumberShift;
  }
  // Over many seeds: the catch happens exactly when u < threshold
  // (threshold 0x10000: always).
  static void ExpectThreshold(const char* what, uint32_t threshold) {
    int caught = 0;
    for (int seed = 0; seed < 65536; seed += 97) {
      SetFieldSeed(static_cast<uint16_t>(seed));
      const uint16_t u = PeekSeed();
      const bool c = CatchChance(Obj(3));
      ASSERT_EQ(c, u < threshold) << what << " u " << u;
      caught += c;
    }
    if (threshold > 0x100) {
      EXPECT_GT(caught, 0) << what;
    }
  }
};

TEST_F(CatchTest, ThresholdsByDefendersNear) {
  OnFieldObject& p = Obj(3);
  ExpectThreshold("nobody near", 0x10000);
  p.nearbyMask = Obj(13).ownBit;
  p.handsSkill = 0x8000;
  ExpectThreshold("one near, not playing the ball", 0xF800);
  Obj(13).engageFlags |= kEngagePlayingBall;
  Obj(13).handsSkill = 0x8000;
  ExpectThreshold("one contesting, equal hands", 0x7000);
  Obj(13).handsSkill = 0x2000;  // the receiver's hands four times better
  ExpectThreshold("one contesting, far better hands", 0x10000);
  Obj(13).handsSkill = 0x10000;
  ExpectThreshold("one contesting, half the hands", 0x3800);
  p.nearbyMask |= Obj(14).ownBit | Obj(4).ownBit;  // a team-mate near does not count
  Obj(14).engageFlags |= kEngagePlayingBall;
  ExpectThreshold("two contesting", 4915);
  p.nearbyMask |= Obj(15).ownBit;
  Obj(15).engageFlags |= kEngagePlayingBall;
  ExpectThreshold("three contesting", 0x800);
  p.nearbyMask |= Obj(16).ownBit;
  Obj(16).engageFlags |= kEngagePlayingBall;
  ExpectThreshold("four contesting", 8);

  // A defender going for the pass, one offensive player near.
  OnFieldObject& d = Obj(20);
  d.handsSkill = 0x8000;
  d.nearbyMask = Obj(5).ownBit;
  SetFieldSeed(1);
  int caught = 0;
  for (int k = 0; k < 2000; ++k) {
    const uint16_t u = PeekSeed();
    const bool c = CatchChance(d);
    ASSERT_EQ(c, u < 0x5000u) << u;
    caught += c;
  }
  EXPECT_GT(caught, 0);

  // Not a forward pass: always; a deflected pass: never.
  ClearResult(kResultForwardPass);
  EXPECT_TRUE(CatchChance(p));
  SetResult(kResultForwardPass);
  Play().ballFlags |= kBallTouched;
  EXPECT_FALSE(CatchChance(p));
}

TEST_F(CatchTest, PitchPassesThroughOthersAndDeflectionLocksOut) {
  PlayState& s = Play();
  ClearResult(kResultForwardPass);
  SetResult(kResultBackwardPass);
  SetResult(kResultAnyCatcher);
  s.passTarget = 5;
  OnFieldObject& ball = Obj(kBallIndex);
  ball.posZ = kYard;
  Place(5, 0, 0, 0x4000, 0);
  OnFieldObject& other = Obj(3);
  BallContact(other);
  EXPECT_EQ(s.ballFlags & kBallHeld, 0);
  EXPECT_EQ(other.sideFlags & kSideCarrier, 0);
  BallContact(Obj(5));
  EXPECT_EQ(s.ballCarrier, 5);
  EXPECT_NE(Obj(5).sideFlags & kSideCarrier, 0);

  // A ball deflected 10 ticks ago cannot be touched; at 15 it can.
  s.ballFlags = kBallTouched;
  s.ballCarrier = 0;
  s.passTarget = 0;
  Obj(5).sideFlags &= static_cast<uint8_t>(~kSideCarrier);
  Obj(5).ballLockout = 0;
  s.flightTicks = 10;
  BallContact(Obj(5));
  EXPECT_EQ(s.ballFlags & kBallHeld, 0);
  s.flightTicks = 15;
  BallContact(Obj(5));
  EXPECT_EQ(s.ballCarrier, 5);
}

TEST_F(CatchTest, GlanceKnocksARisingBallBack) {
  PlayState& s = Play();
  OnFieldObject& ball = Obj(kBallIndex);
  OnFieldObject& p = Obj(14);  // a defender with no hands for it
  p.handsSkill = 0;
  p.nearbyMask = Obj(3).ownBit | Obj(4).ownBit;
  Obj(3).engageFlags |= kEngagePlayingBall;
  Obj(4).engageFlags |= kEngagePlayingBall;
  Place(14, 0, 0, 0xC000, 0);
  ball.posZ = kYard;
  ball.velZ = 0x800;
  ball.speed = 0x6000;
  ball.desiredHeading = 0x4000;
  s.launchSpeed = 0x6000;
  SetFieldSeed(77);
  BallContact(p);
  EXPECT_EQ(s.ballFlags & kBallHeld, 0);
  EXPECT_NE(s.ballFlags & kBallTouched, 0);
  EXPECT_EQ(p.ballLockout, kReleaseLockout);
  EXPECT_EQ(s.flightTicks, 1);
  // Knocked back by 135 to 225 degrees, at a third of the speed.
  EXPECT_GE(AbsAngle(static_cast<Heading>(ball.desiredHeading - 0x4000)), 0x6000);
  EXPECT_EQ(ball.speed, 0x2000);
}

}  // namespace
}  // namespace hm
