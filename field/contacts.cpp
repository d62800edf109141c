/*
 * Resolves the contact between two objects in one tick and what follows from it: a tackle, a
 * block, a push or an encroachment, or a catch or glance when one of them is the ball. PairContact
 * is the entry point. It measures how fast the two close along the line between them, then tries
 * TryTackle, then TryBlock, then records the stronger push on each. Any stop or push it decides
 * not to keep is undone from a Kept snapshot. The flags and partner links set here (kMoveTouched,
 * kTackleTackling, kEngageBlocking, engagePartner) are what the contact action states read on
 * later ticks.
 */
#include "field/contacts.h"

#include <algorithm>

#include "field/ball_flight.h"
#include "field/field_hooks.h"
#include "field/field_random.h"
#include "field/match_state.h"
#include "field/pair_cache.h"
#include "field/play_rules.h"
#include "field/referee.h"
#include "field/behaviour.h"

namespace hm {

namespace {

template <typename T>
void ClearBits(T& word, unsigned bits) {
  word = static_cast<T>(word & ~bits);
}

bool SameSide(const OnFieldObject& a, const OnFieldObject& b) { return a.IsSecondSide() == b.IsSecondSide(); }
bool InBlock(const OnFieldObject& p) { return (p.engageFlags & (kEngageBlocking | kEngageBlocked)) != 0; }
bool InTackle(const OnFieldObject& p) { return (p.tackleFlags & (kTackleTackling | kTackleBeingTackled)) != 0; }
bool OnGround(const OnFieldObject& p) { return (p.moveFlags & kMoveOnGround) != 0; }
bool PlaysBall(const OnFieldObject& p) { return (p.engageFlags & kEngagePlayingBall) != 0; }
// Set only on the tackled carrier, by WrapUp.
constexpr uint8_t kMoveTouchedCarrier = 0x40;

// a / b as 16.16 in 64 bits, so a tiny divisor cannot wrap; 0 for b <= 0.
int64_t Ratio(Fixed a, Fixed b) { return b <= 0 ? 0 : (static_cast<int64_t>(a) * 65536) / b; }

// The bits a contact may take back.
struct Kept {
  Heading pushHeading;
  Fixed pushStrength;
  uint8_t stopped;
  uint8_t recompute;
  // The snapshot is taken before the contact changes anything. RestoreStop puts back the stop and
  // recompute bits, and RestorePush the push, keeping the old heading only if there was a push.
  explicit Kept(const OnFieldObject& p)
      : pushHeading(p.pushHeading),
        pushStrength(p.pushStrength),
        stopped(p.moveFlags & kMoveStopped),
        recompute(p.motionFlags & kMotionRecomputeArrival) {}
  void RestoreStop(OnFieldObject& p) const {
    p.moveFlags = static_cast<uint8_t>((p.moveFlags & ~kMoveStopped) | stopped);
    p.motionFlags = static_cast<uint8_t>((p.motionFlags & ~kMotionRecomputeArrival) | recompute);
  }
  void RestorePush(OnFieldObject& p) const {
    p.pushStrength = pushStrength;
    if (pushStrength != 0) p.pushHeading = pushHeading;
  }
};

// The speed with which a player moves toward heading h.
Fixed SpeedToward(const OnFieldObject& p, Heading h) {
  return MulFixed(p.speed, -HeadingY(static_cast<Heading>(h - p.heading)));
}

void Push(OnFieldObject& p, const OnFieldObject& other, Heading away, Fixed closing) {
  // Only a stronger push replaces the one already recorded, so across several contacts the hardest
  // closing wins. In a tackle each partner takes half of closing, so the pair is pushed together.
  if (closing <= p.pushStrength) return;
  p.pushStrength = closing;
  p.pushHeading = away;
  p.lastContact = other.index;
  const bool inTackle = (p.tackleFlags & kTackleTackling) || ((p.tackleFlags & kTackleBeingTackled) && p.engagePartner != 0);
  if (!inTackle || p.engagePartner == 0 || p.engagePartner >= kObjectCount) return;
  p.pushStrength /= 2;
  OnFieldObject& partner = Obj(p.engagePartner);
  partner.pushStrength = closing / 2;
  partner.pushHeading = away;
  partner.lastContact = other.index;
}

bool Eligible(const OnFieldObject& p) {
  const int n = RoleReceiverNumber(p.roleCode);
  return n != 0 && n != kIneligibleReceiver;
}

void WrapUp(OnFieldObject& t, OnFieldObject& r) {
  t.engagePartner = r.index;
  r.engagePartner = t.index;
  t.tackleFlags |= kTackleTackling | kTackleContact;
  r.tackleFlags |= kTackleBeingTackled | kTackleContact;
  t.moveFlags |= kMoveTouched;
  r.moveFlags |= kMoveTouched | kMoveTouchedCarrier;
  Fixed x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  FromPolar(r.heading, r.speed, &x1, &y1);
  // The tackler drives at a quarter more than the carrier's speed, at least 0x1000; a carrier at
  // 0x4000 gives 0x5000. The sum is capped at the faster player's speed, and both then move as
  // one.
  const Fixed s = std::max<Fixed>(r.speed + r.speed / 4, 0x1000);
  FromPolar(t.heading, s, &x2, &y2);
  Heading h = 0;
  Fixed length = 0;
  ToPolar(x1 + x2, y1 + y2, &h, &length);
  length = std::min(length, std::max(t.speed, r.speed));
  t.heading = r.heading = h;
  t.speed = r.speed = length;
  // Same facing (a hit from behind) gives 0x4000, top bit clear, so the carrier falls forward.
  // Facings 0x8000 apart (head-on) give 0xC000, so he falls backward.
  r.goalHeading = static_cast<Heading>((static_cast<Heading>(r.facing - t.facing) + 0x4000) & 0x8000);
}

}  // namespace

Fixed TackleTimeFactor() {
  // Scales the carrier's escape chance by play time. It is 0x8000 at tick 0 and drops 0x1000 every
  // 30 ticks, so tick 90 gives 0x5000. From tick 210 on it stays at 0x1000.
  const int32_t t = Play().playTick;
  if (t >= 210) return 0x1000;
  return 0x8000 - (t / 30) * 0x1000;
}

void PairContact(OnFieldObject& a, OnFieldObject& b) {
  if (a.index == kBallIndex) {
    BallContact(b);
    return;
  }
  PlayState& s = Play();
  // Before the snap, only contacts that involve a human-steered player count.
  if (!s.ballSnapped && ((a.sideFlags | b.sideFlags) & kSideHumanSteered) == 0) return;
  const Kept keptA(a);
  const Kept keptB(b);
  Heading h = 0;
  Fixed d = 0;
  PairHeadingDistance(a.index, b.index, &h, &d);
  // h points from a toward b, so a's push goes along hBack, away from b.
  const Heading hBack = static_cast<Heading>(h + 0x8000);
  if (SameSide(a, b) || InBlock(a) || InBlock(b)) {
    // Teammates and blocked players interact only within kEngagedContactRange. Opponents are
    // marked touched at any distance.
    if (d > kEngagedContactRange) return;
  } else {
    a.moveFlags |= kMoveTouched;
    b.moveFlags |= kMoveTouched;
  }
  const Fixed vA = SpeedToward(a, h);
  const Fixed vB = SpeedToward(b, hBack);
  for (auto [p, v] : {std::pair<OnFieldObject*, Fixed>{&a, vA}, {&b, vB}}) {
    // A player moving toward the other is stopped and must recompute his arrival; one moving away
    // keeps going.
    if (v > 0) {
      p->moveFlags |= kMoveStopped;
      p->motionFlags |= kMotionRecomputeArrival;
    }
  }
  // Example: vA = 0x4000 and vB = -0x1000 give closing 0x1800, so a is stopped and b is not. If
  // both are separating, closing is not positive and the stops are undone.
  const Fixed closing = (vA + vB) / 2;
  if (closing <= 0) {
    keptA.RestoreStop(a);
    keptB.RestoreStop(b);
    return;
  }
  if (TryTackle(a, b, hBack, h, closing)) return;
  // A player on the ground and one standing neither block nor push each other.
  if (OnGround(a) != OnGround(b)) {
    keptA.RestoreStop(a);
    keptB.RestoreStop(b);
    return;
  }
  if (TryBlock(a, b, hBack, h)) return;
  // Partners already engaged are left to their engagement states.
  if (a.engagePartner == b.index) return;
  Push(a, b, hBack, closing);
  Push(b, a, h, closing);
  const bool carrierOrHuman = ((a.sideFlags | b.sideFlags) & (kSideCarrier | kSideHumanSteered)) != 0;
  const bool heldAndDead = (s.ballFlags & (kBallHeld | kBallDead)) == (kBallHeld | kBallDead);
  // Between AI players with no carrier involved, unless the ball is held and dead, both pushes are
  // withdrawn and eligible receivers are not stopped.
  if (!carrierOrHuman && !heldAndDead) {
    if (Eligible(a)) keptA.RestoreStop(a);
    if (Eligible(b)) keptB.RestoreStop(b);
    keptA.RestorePush(a);
    keptB.RestorePush(b);
  }
  if (!SameSide(a, b)) {
    a.moveFlags |= kMoveTouched;
    b.moveFlags |= kMoveTouched;
    // Before the snap this is reached only with a human-steered player, who then draws
    // encroachment and the whistle.
    if (!s.ballSnapped) {
      Match().state.refereeSignal = kSignalEncroachment;
      s.penaltyId = kPenaltyEncroachment;
      BlowWhistle();
    }
  }
}

bool TryTackle(OnFieldObject& a, OnFieldObject& b, Heading gBA, Heading gAB, Fixed closing) {
  (void)closing;
  if (SameSide(a, b) || InTackle(a) || InTackle(b) || InBlock(a) || InBlock(b) || IsPlayOver()) return false;
  // Once hit (kTackleHit), the carrier refuses further attempts. The tackler must be allowed to
  // tackle, must not be falling, and must not be down while the carrier is in the air.
  auto refused = [](const OnFieldObject& t, const OnFieldObject& r) {
    return (r.tackleFlags & kTackleHit) || !(t.tackleFlags & kTackleMayTackle) || (t.engageFlags & kEngageFalling) ||
           (OnGround(t) && r.posZ != 0);
  };
  OnFieldObject* t = nullptr;
  OnFieldObject* r = nullptr;
  Heading g = 0;
  if (b.IsCarrier()) {
    if (refused(a, b)) return false;
    t = &a, r = &b, g = gBA;
  } else if (a.IsCarrier()) {
    if (refused(b, a)) return false;
    t = &b, r = &a, g = gAB;
  } else {
    return false;
  }
  // g points from the carrier to the tackler. An AI tackler facing within 0x6000 of g is turned
  // away and cannot tackle; humans skip this test.
  if (!t->IsHuman() && AbsAngle(static_cast<Heading>(t->facing - g)) < 0x6000) return false;
  const Fixed skill = t->IsHuman() ? t->tackleSkill + 0x8000 : t->tackleSkill;
  // chance is the carrier's escape threshold: his rushSkill over the tackler's skill, scaled by
  // TackleTimeFactor. Equal skills at tick 0 give 0x8000, and a seed below it breaks the tackle. A
  // human tackler's extra 0x8000 lowers the threshold.
  const int64_t chance = (Ratio(r->rushSkill, skill) * TackleTimeFactor()) >> 16;
  if (static_cast<int64_t>(NextFieldSeed()) < chance) return false;
  t->lastContact = r->index;
  r->lastContact = t->index;
  // The carrier is marked hit even without a wrap-up, so he refuses new attempts until StartGetUp
  // clears the flag.
  r->tackleFlags |= kTackleHit;
  // A wrap-up needs both players upright. Otherwise the hit counts but false is returned, and
  // PairContact goes on to block and push.
  if ((t->tackleFlags & kTackleUpright) && (r->tackleFlags & kTackleUpright)) {
    WrapUp(*t, *r);
    return true;
  }
  return false;
}

bool TryBlock(OnFieldObject& a, OnFieldObject& b, Heading gBA, Heading gAB) {
  if (SameSide(a, b) || InTackle(a) || InTackle(b) || InBlock(a) || InBlock(b) || IsPlayOver()) return false;
  OnFieldObject* k = nullptr;
  OnFieldObject* d = nullptr;
  Heading kHeading = 0, dHeading = 0;
  if (a.engageFlags & kEngageSetToBlock) {
    k = &a, d = &b, kHeading = gBA, dHeading = gAB;
  } else if (b.engageFlags & kEngageSetToBlock) {
    k = &b, d = &a, kHeading = gAB, dHeading = gBA;
  } else {
    return false;
  }
  // The blocker must meet the opponent nearly head-on; facings less than 0x5000 apart mean no
  // block.
  if (AbsAngle(static_cast<Heading>(d->facing - k->facing)) < 0x5000) return false;
  k->engagePartner = d->index;
  d->engagePartner = k->index;
  k->engageFlags |= kEngageBlockContact | kEngageBlocking;
  d->engageFlags |= kEngageBlockContact | kEngageBlocked;
  k->moveFlags |= kMoveTouched;
  d->moveFlags |= kMoveTouched;
  k->speed = d->speed = 0;
  // Each pushHeading points away from the other player, and StartEngaged turns it half round so he
  // faces his partner.
  k->pushHeading = kHeading;
  d->pushHeading = dHeading;
  return true;
}

void BallContact(OnFieldObject& p) {
  PlayState& s = Play();
  OnFieldObject& ball = Obj(kBallIndex);
  // No touch while someone holds the ball, while p's ballLockout runs, or while p falls. A player
  // on the ground touches it only while playing the ball.
  if ((s.ballFlags & kBallHeld) || p.ballLockout != 0 || (p.engageFlags & kEngageFalling)) return;
  if (OnGround(p) && !PlaysBall(p)) return;
  // After a deflection the ball cannot be touched again until kDeflectionLockTicks of flight have
  // passed.
  if ((s.ballFlags & kBallTouched) && s.flightTicks < kDeflectionLockTicks) return;
  if (TestResult(s.playResult, kResultUntouchable)) return;
  // Reach is posZ plus reachHeight, half a yard more for a player playing the ball and a quarter
  // yard less otherwise.
  const Fixed extra = PlaysBall(p) ? kYard / 2 : -kYard / 4;
  if (p.posZ + p.reachHeight + extra < ball.posZ) return;
  // On a backward pass with a target, only the target or a player playing the ball may touch it.
  if (TestResult(s.playResult, kResultBackwardPass) && s.passTarget != 0 && s.passTarget != p.index && !PlaysBall(p)) return;
  bool attempt = true;
  const bool glanceTest = s.launchSpeed >= kGlanceLaunchSpeed && s.passTarget != p.index && !p.IsHuman() &&
                          !(PlaysBall(p) && ball.speed < 0x2000);
  // A hard throw at an AI player who is not its target reaches the catch test only if the seed
  // falls below handsSkill / 16. The test is skipped when the ball is falling and higher than a
  // quarter of his reach.
  if (glanceTest && !(ball.velZ < 0 && p.reachHeight / 4 < ball.posZ)) {
    attempt = NextFieldSeed() < p.handsSkill / 16;
  }
  if (attempt && CatchChance(p)) {
    GiveBall(p);
    return;
  }
  // The ball glances off.
  const Fixed ground = ball.speed / 3;
  // The ball keeps a third of its speed on the ground. A rising, unbounced ball turns by 0x6000
  // plus FieldRandom(0x4000). Otherwise it turns by FieldRandom(0x4000) - 0x2000, then either
  // reverses or, if never touched or bounced, has its vertical velocity flipped.
  if (ball.velZ > 0 && (s.ballFlags & kBallBounced) == 0) {
    ball.desiredHeading = static_cast<Heading>(ball.desiredHeading + FieldRandom(0x4000) + 0x6000);
  } else if (ground != 0) {
    ball.desiredHeading = static_cast<Heading>(ball.desiredHeading + FieldRandom(0x4000) - 0x2000);
    if (NextFieldSeed() > 0xC000) {
      ball.desiredHeading = static_cast<Heading>(ball.desiredHeading + 0x8000);
    } else if ((s.ballFlags & (kBallTouched | kBallBounced)) == 0) {
      ball.velZ = -ball.velZ;
    }
  }
  LaunchBall(ball.desiredHeading, ball.velZ, ground);
  ReleaseBall(p);
  // kBallTouched starts the deflection lock and makes CatchChance refuse any later forward-pass
  // catch.
  s.ballFlags |= kBallTouched;
  s.ballGrounded = 1;
  RecordTouch(p);
  BallFlightStep();
}

bool CatchChance(OnFieldObject& p) {
  const PlayState& s = Play();
  // Anything but a forward pass is caught once BallContact's checks pass; a touched forward pass
  // never is.
  if (!TestResult(s.playResult, kResultForwardPass)) return true;
  if (s.ballFlags & kBallTouched) return false;
  // base picks the other side's players, so n counts nearby opponents who are also playing the
  // ball, and c keeps the last of them.
  const int base = p.IsSecondSide() ? kFirstSideBase : kSecondSideBase;
  const uint32_t sideBits = ((1u << kSidePlayers) - 1) << base;
  const uint32_t near = p.nearbyMask & sideBits;
  if (near == 0) return true;
  int n = 0;
  int c = 0;
  for (int i = base; i < base + kSidePlayers; ++i) {
    if ((near >> i) & 1 && PlaysBall(Obj(i))) {
      ++n;
      c = i;
    }
  }
  const uint32_t u = NextFieldSeed();
  const bool defender = p.IsDefence();
  switch (n) {
    case 0: {
      // Uncontested: with handsSkill 0x8000 an attacker needs a seed below 0x800 + 0xF000 =
      // 0xF800, and a defender below 0x3000 + 0x2000 = 0x5000.
      const uint32_t scaled = static_cast<uint16_t>((static_cast<int64_t>(p.handsSkill) * (defender ? 0x6000 : 0x1000)) >> 16);
      return u < scaled + (defender ? 0x2000u : 0xF000u);
    }
    case 1: {
      // A receiver with far better hands than the defender is sure of the
      // catch: the threshold is kept whole rather than cut to 16 bits.
      const Fixed other = Obj(c).handsSkill;
      if (other <= 0) return true;
      const int64_t r = Ratio(p.handsSkill, other);
      // For an attacker, equal hands give 0x7000 and twice the contester's hands give 0xE000. Four
      // times the contester's hands give 0x1C000, past 0x10000, which is a sure catch.
      const int64_t threshold = (r * (defender ? 0x3800 : 0x7000)) >> 16;
      return threshold >= 0x10000 || u < static_cast<uint32_t>(std::max<int64_t>(threshold, 0));
    }
    // With two or more contesters the chances are fixed and small, shrinking as the crowd grows.
    case 2: return u < (defender ? 0x999u : 0x1333u);
    case 3: return u < 0x800u;
    default: return u < 8u;
  }
}

}  // namespace hm
