/*
 * Starts and runs the states in which a player lets the ball go, catches it or dives: the forward
 * pass, scripted throws, pitches, tosses, the pump fake, the kick-off, the place kick, the punt,
 * the snapper's set, hand-offs, watching and catching. Each Start operation sets the animation and
 * puts its tick in actionTick. The tick waits for an animation threshold, aims with LeadPass or a
 * kick launch, releases through ReleaseBall and returns to StartStand when the animation ends.
 * Passes go to passTarget, most often the highlighted entry of receiverList. KickTarget turns the
 * kick kind, the leg skill and, for human sides, the kick meter into a target spot.
 */
#include "field/ball_handling.h"

#include <algorithm>

#include "field/action_states.h"
#include "field/ball_flight.h"
#include "field/behaviour.h"
#include "field/contact_states.h"
#include "field/locomotion.h"
#include "field/match_state.h"
#include "field/pair_cache.h"
#include "field/play_phases.h"
#include "field/play_rules.h"
#include "field/sound_events.h"

namespace hm {

namespace {

template <typename T>
void ClearBits(T& word, unsigned bits) {
  // ~bits is unsigned, so the result is cast back to the word's own type.
  word = static_cast<T>(word & ~bits);
}

// Release ticks test this every tick; once released the player is no longer the carrier, so no
// ball is released twice.
bool CanRelease(const OnFieldObject& p) { return p.IsCarrier() && !IsPlayOver(); }

Heading Downfield() { return Play().playDirection == 1 ? 0xC000 : 0x4000; }

bool ValidTarget(int index) { return index >= 1 && index < kObjectCount; }

// The aimed ball leaves the player's hands at his position.
void PlaceAndRelease(OnFieldObject& p, Fixed height) {
  OnFieldObject& b = Ball();
  b.posX = p.posX;
  b.posY = p.posY;
  b.posZ = height;
  Play().releaseKind = kReleaseFromHands;
  // ClassifyPass runs before ReleaseBall, while the thrower is still the carrier and passTarget is
  // set.
  ClassifyPass();
  ReleaseBall(p);
}

// The ball leaves the player's hands toward passTarget.
void ReleaseFromHands(OnFieldObject& p, Fixed speed, Fixed height) {
  // LeadPass aims from the player's own position, so placing the ball there afterwards keeps the
  // aim.
  LeadPass(p, Play().passTarget, speed, 0);
  PlaceAndRelease(p, height);
}

void ReleasePitch(OnFieldObject& p) {
  ReleaseFromHands(p, kPitchSpeed, kYard);
  Ball().contactRadius = kYard;
}

// The side the ball flies to, seen from the player's facing.
bool FliesToNegativeSide(const OnFieldObject& p) { return (static_cast<Heading>(Ball().desiredHeading - p.facing) & 0x8000) != 0; }

void StopWhereHeStands(OnFieldObject& p) { p.desiredSpeed = p.speed = 0; }

// The toss and the fake: the player stops and aims at the highlighted
// receiver with the ball still in his hands. False when he cannot.
bool AimHeldBall(OnFieldObject& p, bool faceDownfield) {
  const int target = HighlightedReceiver();
  if (!CanRelease(p) || target == 0) return false;
  StopWhereHeStands(p);
  if (faceDownfield) p.facing = Downfield();
  Play().passTarget = target;
  // The 20 extra ticks serve only to choose the animation's side; the ball stays in hand, and the
  // toss aims again with no extra ticks when it releases.
  LeadPass(p, target, kPitchSpeed, 20);
  return true;
}

void FinishTurnAndStand(OnFieldObject& p, Heading turn) {
  p.facing = static_cast<Heading>(p.facing + turn);
  p.heading = p.facing;
  StartStand(p);
}

// The forward pass.
void ThrowTick(OnFieldObject& p) {
  // Only a fall or a tackle ends the throw; block contacts do not.
  if (ActionPrelude(p, kExitFall | kExitTackled)) return;
  KeepBehindLine(p);
  Step(p);
  PlayState& s = Play();
  // The target is read again at release, so a highlight change after the start redirects the pass.
  if (CanRelease(p) && AnimationPast(p, 0x6000)) {
    s.passTarget = HighlightedReceiver();
    const Fixed speed = DistanceToObject(p, s.passTarget) < kLongPassDistance ? kShortPassSpeed : kLongPassSpeed;
    ReleaseFromHands(p, speed, 2 * kYard);
    const bool towardPlusX = Ball().desiredHeading < 0x8000;
    // The forward-pass event is set when the half of the circle the ball's heading is in (below
    // 0x8000 or not) disagrees with playDirection being 1. Otherwise it is cleared.
    if (towardPlusX != (s.playDirection == 1)) {
      s.playEvents |= kEventForwardPass;
    } else {
      s.playEvents &= static_cast<uint8_t>(~kEventForwardPass);
    }
  }
  if (p.animEnded) StartStand(p);
}

void ThrowFirstTick(OnFieldObject& p) {
  // A dead ball on the first tick cancels the throw before ThrowTick is installed.
  if (Play().ballFlags & kBallDead) {
    StartStand(p);
    return;
  }
  p.actionTick = ThrowTick;
  ThrowTick(p);
}

void ScriptedThrowTick(OnFieldObject& p) {
  if (ActionPrelude(p, kExitTackled)) return;
  // StartScriptedThrow shows the stand animation for one tick and keeps the real one in
  // pendingAnim; this swaps it in.
  if (p.animId == kAnimStand) SetAnimation(p, p.pendingAnim);
  if (CanRelease(p) && AnimationPast(p, 0x8000)) ReleasePitch(p);
  if (!p.animEnded) return;
  // At the end the player turns 0x6000 after a positive pitch, 0xA000 after a negative one and not
  // at all after a hand-off.
  FinishTurnAndStand(p, p.animId == kAnimPitchPositive ? 0x6000 : p.animId == kAnimPitchNegative ? 0xA000 : 0);
}

void PitchTick(OnFieldObject& p) {
  if (ActionPrelude(p, kExitTackled)) return;
  if (CanRelease(p) && AnimationPast(p, 0x8000)) ReleasePitch(p);
  if (!p.animEnded) return;
  // Anything but the positive lateral, the hand-off included, turns him by −0x6000.
  FinishTurnAndStand(p, p.animId == kAnimLateralPositive ? 0x6000 : static_cast<Heading>(-0x6000));
}

void TossTick(OnFieldObject& p) {
  if (ActionPrelude(p, kExitTackled)) return;
  // The toss releases on the first tick he still carries the ball, without waiting for an
  // animation threshold.
  if (CanRelease(p)) ReleasePitch(p);
  if (p.animEnded) StartStand(p);
}

void PumpFakeTick(OnFieldObject& p) {
  if (ActionPrelude(p, kExitTackled)) return;
  if (!p.animEnded) return;
  p.desiredHeading = Downfield();
  StartStand(p);
}

// Kicks.
void ContactsIgnoringPush(OnFieldObject& p) {
  // Contacts and the push run without ActionPrelude's exits, so no push result breaks off a kick.
  ResolveContacts(p);
  ApplyPush(p);
}

void KickFromGround(const OnFieldObject& from, Fixed tx, Fixed ty, Heading elevation, Fixed maxSpeed) {
  LaunchBallToPointFrom(from, tx, ty, elevation, maxSpeed);
  // Only the height is set here; the ball's x and y stay where the caller put them.
  Ball().posZ = kKickOffHeight;
  Play().releaseKind = kReleaseFromGround;
}

void AfterKick() {
  PlayState& s = Play();
  s.playKind &= static_cast<uint8_t>(~kPlayKindKickPending);
  s.passTarget = 0;
}

void KickOffTick(OnFieldObject& p) {
  ContactsIgnoringPush(p);
  Step(p);
  PlayState& s = Play();
  // The kick-off fires once the animation is past 0x8000 and only while kResultBallInPlay is
  // unset. Kick kind 3 flies flatter (elevation 0x600) at kLowKickMaxSpeed.
  if (!HasResult(kResultBallInPlay) && AnimationPast(p, 0x8000)) {
    // The ball leaves from its tee, wherever the kicker's team lines up.
    const OnFieldObject& tee = Ball();
    StartSoundEvent(kSoundKick);
    Fixed tx = 0, ty = 0;
    KickTarget(p, s.kickKind, &tx, &ty);
    const bool low = s.kickKind == 3;
    KickFromGround(tee, tx, ty, low ? 0x600 : 0x2000, low ? kLowKickMaxSpeed : kKickMaxSpeed);
    RecordKickOff(p);
    ReleaseBall(p);
    AfterKick();
    s.ballGrounded = 1;
  }
  if (p.animEnded) StartStand(p);
}

void PlaceKickTick(OnFieldObject& p) {
  ContactsIgnoringPush(p);
  Step(p);
  PlayState& s = Play();
  if ((s.ballFlags & kBallHeld) && !HasResult(kResultPlaceKick) && AnimationPast(p, 0x8000)) {
    int holder = FindOffenseRole(kRoleHolder, 0xFF);
    // With no holder found by role, the carrier is used instead; nothing is kicked unless that is
    // a valid record.
    if (holder == 0) holder = s.ballCarrier;
    if (ValidTarget(holder)) {
      OnFieldObject& h = Obj(holder);
      OnFieldObject& b = Ball();
      StartSoundEvent(kSoundKick);
      Fixed tx = 0, ty = 0;
      KickTarget(p, kKickKindPlaceKick, &tx, &ty);
      b.posX = h.posX;
      b.posY = h.posY;
      KickFromGround(h, tx, ty, 0x2000, kKickMaxSpeed);
      RecordPlaceKick(p);
      ReleaseBall(h);
      AfterKick();
      // The kicker loses his ball contact bit and gets a 7-tick lockout, and the ball drops his
      // bit, so the kicked ball does not meet him at once.
      p.contactMask &= ~1u;
      p.ballLockout = 7;
      b.contactMask &= ~p.ownBit;
      s.ballGrounded = 1;
    }
  }
  if (p.animEnded) StartStand(p);
}

void PuntTick(OnFieldObject& p) {
  ContactsIgnoringPush(p);
  Step(p);
  if (p.IsCarrier() && AnimationPast(p, 0x8000)) {
    OnFieldObject& b = Ball();
    StartSoundEvent(kSoundKick);
    Fixed tx = 0, ty = 0;
    KickTarget(p, kKickKindPunt, &tx, &ty);
    // The punt is aimed from the punter's spot, and the ball is put there at a height of one yard.
    LaunchBallToPointFrom(p, tx, ty, 0x2800, kKickMaxSpeed);
    b.posX = p.posX;
    b.posY = p.posY;
    b.posZ = kYard;
    Play().releaseKind = kReleaseFromHands;
    RecordPunt(p);
    ReleaseBall(p);
    AfterKick();
  }
  if (p.animEnded) StartStand(p);
}

void StartKickApproachEnd(OnFieldObject& p, ObjectFn tick) {
  if (IsPlayOver()) {
    StartStand(p);
    return;
  }
  p.desiredSpeed = 0;
  // He keeps a residual speed of 4096 with a desired speed of 0. The heading is fixed by
  // playDirection alone.
  p.speed = 4096;
  p.exitSpeed = 0;
  p.heading = p.desiredHeading = Play().playDirection == 1 ? 0xE000 : 0x6000;
  SetAnimation(p, kAnimKick);
  p.actionTick = tick;
}

// The snapper.
void SnapSetSecondTick(OnFieldObject& p) {
  if (p.animEnded && !p.IsCarrier()) StartStand(p);
}

void SnapSetTick(OnFieldObject& p) {
  // The snapper stays in his stance until he holds the ball and then plays the snap. The second
  // tick stands him up once the animation has ended and the ball has left him.
  if (!p.IsCarrier()) return;
  SetAnimation(p, kAnimSnap);
  p.actionTick = SnapSetSecondTick;
}

// Catching.
void WatchBallTick(OnFieldObject& p) {
  // Watching ends as soon as the ball bounces or someone holds it.
  if (Play().ballFlags & (kBallBounced | kBallHeld)) {
    StartStand(p);
    return;
  }
  if (ActionPrelude(p, kExitFall | kExitTackled)) return;
  p.desiredHeading = HeadingToIndex(p, Play().ballCarrier);
  LocomotionTick(p);
}

void CatchTick(OnFieldObject& p) {
  if (ActionPrelude(p, kExitFall | kExitTackled)) return;
  Step(p);
  LocomotionTick(p);
  if (p.animEnded) StartRun(p);
}

void DiveTick(OnFieldObject& p) {
  if (ActionPrelude(p, kExitFall | kExitTackled)) return;
  Step(p);
  // Past 0xE000 of the animation he brakes and lies down for kDiveLyingTicks. From 4097 until then
  // he is no longer upright.
  if (AnimationPast(p, 0xE000)) {
    p.motionFlags |= kMotionBrake;
    p.moveFlags |= kMoveOnGround;
    CheckCarrierDown(p);
    GoDown(p, kDiveLyingTicks);
  } else if (AnimationPast(p, 4097)) {
    ClearBits(p.tackleFlags, kTackleUpright);
  }
}

// A kick's distance and strength by kind.
struct KickKindRow {
  // The reach is maximum × (legSkill × factor + offset); minimum is the shortest distance of the
  // human kick meter.
  Fixed minimum;
  Fixed maximum;
  Fixed factor;
  Fixed offset;
};
// Rows 0 to 5 are the same. A legSkill of 32768 gives 10813 + 43909 = 54722 in row 0, about 0.835,
// so a reach near 62.6 yards; in row 7 it gives 42270 − 19005 = 23265, about 19.5 yards.
constexpr KickKindRow kKickKinds[] = {
    {11 * kYard, 75 * kYard, 21627, 43909}, {11 * kYard, 75 * kYard, 21627, 43909},
    {11 * kYard, 75 * kYard, 21627, 43909}, {11 * kYard, 75 * kYard, 21627, 43909},
    {11 * kYard, 75 * kYard, 21627, 43909}, {11 * kYard, 75 * kYard, 21627, 43909},
    {2 * kYard, 58 * kYard, 27525, 38011},  {2 * kYard, 55 * kYard, 84541, -19005},
};

}  // namespace

int HighlightedReceiver() {
  const PlayState& s = Play();
  // A cursor outside the list yields 0, which every caller here treats as no receiver.
  if (s.receiverCursor < 0 || s.receiverCursor >= kReceiverRoom) return 0;
  return s.receiverList[static_cast<size_t>(s.receiverCursor)];
}

bool StartThrow(OnFieldObject& p) {
  const int target = HighlightedReceiver();
  // With nobody to throw to there is no pass (the ball record is no target).
  if (!p.IsCarrier() || (Play().ballFlags & kBallDead) || IsPlayOver() || target == 0) return false;
  SetAnimation(p, kAnimThrow);
  p.desiredHeading = p.facing = HeadingToObject(p, target);
  p.backpedalSpeed = 0;
  p.actionTick = ThrowFirstTick;
  return true;
}

void StartScriptedThrow(OnFieldObject& p) {
  PlayState& s = Play();
  const int target = HighlightedReceiver();
  if (target == 0) return;
  StopWhereHeStands(p);
  p.facing = Downfield();
  s.passTarget = target;
  uint8_t anim = kAnimPitchPositive;
  // goalHeading picks the play: 0 is a hand-off; 0x8000 is a pitch whose side follows the LeadPass
  // heading against the facing; any other value is a positive pitch, with no aim taken here.
  if (p.goalHeading == 0) {
    anim = kAnimHandOff;
  } else if (p.goalHeading == 0x8000) {
    LeadPass(p, target, kPitchSpeed, 0);
    anim = Ball().desiredHeading > p.facing ? kAnimPitchPositive : kAnimPitchNegative;
  }
  SetAnimation(p, kAnimStand);
  p.pendingAnim = anim;
  p.actionTick = ScriptedThrowTick;
}

void StartPitch(OnFieldObject& p, int slot) {
  PlayState& s = Play();
  if (!CanRelease(p)) return;
  // A positive slot names a record counted from the player's side base; 0 or less means the
  // highlighted receiver.
  const int target = slot > 0 ? slot + (p.IsSecondSide() ? kSecondSideBase : kFirstSideBase) : HighlightedReceiver();
  if (!ValidTarget(target)) return;
  if ((p.roleCode & kRoleClassMask) == kRoleClassQuarterback) p.playerMarks |= kMarkNearBreak;
  StopWhereHeStands(p);
  p.facing = Downfield();
  s.passTarget = target;
  LeadPass(p, target, kPitchSpeed, 10);
  uint8_t anim = kAnimHandOff;
  // A launch heading 0x2000 or more from downfield makes a lateral to the side the ball flies to.
  // For example, downfield 0x4000 and a ball heading of 0x1800 differ by 0xD800, whose top bit
  // picks the negative side.
  if (AbsAngle(static_cast<Heading>(Ball().desiredHeading - Downfield())) >= 0x2000) {
    anim = FliesToNegativeSide(p) ? kAnimLateralNegative : kAnimLateralPositive;
  }
  SetAnimation(p, anim);
  p.actionTick = PitchTick;
}

void StartToss(OnFieldObject& p) {
  if (!AimHeldBall(p, false)) return;
  SetAnimation(p, FliesToNegativeSide(p) ? kAnimTossNegative : kAnimTossPositive);
  p.actionTick = TossTick;
}

void StartPumpFake(OnFieldObject& p) {
  if (!AimHeldBall(p, true)) return;
  SetAnimation(p, FliesToNegativeSide(p) ? kAnimLateralNegative : kAnimLateralPositive);
  p.actionTick = PumpFakeTick;
}

void StartKickOff(OnFieldObject& p) { StartKickApproachEnd(p, KickOffTick); }
void StartPlaceKick(OnFieldObject& p) { StartKickApproachEnd(p, PlaceKickTick); }

void StartPunt(OnFieldObject& p) {
  p.desiredSpeed = 0;
  p.speed = 4096;
  p.exitSpeed = 0;
  SetAnimation(p, kAnimPunt);
  p.actionTick = PuntTick;
}

void StartSnapSet(OnFieldObject& p) {
  p.desiredSpeed = p.speed = p.exitSpeed = 0;
  ClearBits(p.tackleFlags, kTackleUpright);
  SetAnimation(p, kAnimSnapperStance);
  p.actionTick = SnapSetTick;
}

void HandOffToSlot(OnFieldObject& p, int slot) {
  PlayState& s = Play();
  const int target = slot + (p.IsSecondSide() ? kSecondSideBase : kFirstSideBase);
  // Only the carrier can hand the ball on, and only to a player.
  if (!IsPlayOver() && p.IsCarrier() && ValidTarget(target)) {
    s.passTarget = target;
    const OnFieldObject& t = Obj(target);
    // The ball is aimed three yards past the target along X, toward plus X when playDirection is
    // 1. It is launched low (0x800) and capped at kLowKickMaxSpeed.
    const Fixed ax = t.posX + (s.playDirection == 1 ? 3 * kYard : -3 * kYard);
    LaunchBallToPointFrom(p, ax, t.posY, 0x800, kLowKickMaxSpeed);
    PlaceAndRelease(p, kKickOffHeight);
  }
  // He stands whether or not the hand-off took place.
  StartStand(p);
}

void StartWatchBall(OnFieldObject& p) {
  ClearBits(p.motionFlags, kMotionLegBits);
  p.speed = p.desiredSpeed = 0;
  p.desiredHeading = p.facing;
  SetAnimation(p, kAnimWatchBall);
  p.actionTick = WatchBallTick;
}

void StartCatch(OnFieldObject& p) {
  // goalHeading keeps the ball's angle to his heading. Under 0x3000 either way he catches ahead;
  // otherwise the sign of the angle picks the side.
  p.goalHeading = static_cast<Heading>(p.heading - Ball().desiredHeading);
  uint8_t anim = kAnimCatchAhead;
  if (AbsAngle(p.goalHeading) >= 0x3000) {
    anim = static_cast<int16_t>(p.goalHeading) > 0 ? kAnimCatchPositive : kAnimCatchNegative;
  }
  SetAnimation(p, anim);
  p.actionTick = CatchTick;
}

bool TryDive(OnFieldObject& p) {
  // A player whose facing is more than kDiveMaxTurn from his heading cannot dive.
  if (AbsAngle(static_cast<Heading>(p.facing - p.heading)) > kDiveMaxTurn) return false;
  p.reachHeight = kDownReach;
  // The dive adds 1024 to the speed and lifts it to at least 6144: 4000 becomes 6144, and 7000
  // becomes 8024.
  p.speed = std::max<Fixed>(p.speed + 1024, 6144);
  p.contactRadius = kDiveContactRadius;
  p.motionFlags |= kMotionKeepFacing;
  SetAnimation(p, kAnimDive);
  p.actionTick = DiveTick;
  return true;
}

void KickTarget(const OnFieldObject& kicker, int kind, Fixed* x, Fixed* y) {
  const PlayState& s = Play();
  // Kinds outside 0 to 7 use the nearest row.
  const KickKindRow& row = kKickKinds[std::clamp(kind, 0, 7)];
  const Fixed f = MulFixed(kicker.legSkill, row.factor) + row.offset;
  const Fixed d = MulFixed(row.maximum, f);
  Fixed distance = 0;
  Fixed sideways = 0;
  const uint8_t humans = (s.offenseSide & 1) ? s.side1HumanMask : s.side0HumanMask;
  if (humans != 0) {
    const KickMeterValues& meter = Match().kickMeter;
    // For a human kicker, lockedPower −160 gives the full reach d, 0 gives the minimum, and values
    // between scale linearly. A lockedAim of 40 puts the target 27 yards to the side. The 64-bit
    // products keep the scaling from overflowing.
    distance = row.minimum + static_cast<Fixed>((static_cast<int64_t>(d - row.minimum) * -meter.lockedPower) / 160);
    sideways = static_cast<Fixed>((static_cast<int64_t>(meter.lockedAim) * 27 * kYard) / 40);
  } else {
    const int sign = s.playDirection == 1 ? -1 : 1;
    // l is the scrimmage x plus 50 yards, measured in the attacking direction; ySeen mirrors the
    // scrimmage y the same way.
    const Fixed l = sign * s.scrimmageX + 50 * kYard;
    const Fixed ySeen = sign * s.scrimmageY;
    switch (kind) {
      case 1: distance = d, sideways = 13 * kYard; break;
      case 2: distance = d, sideways = -13 * kYard; break;
      case 3: distance = d, sideways = 9 * kYard; break;
      case 4: distance = 11 * kYard, sideways = 20 * kYard; break;
      case 5: distance = 11 * kYard, sideways = -20 * kYard; break;
      // The place kick ends at y 0. With l = 70 yards it aims 50 yards ahead, still capped by d.
      case kKickKindPlaceKick: distance = 120 * kYard - l, sideways = -ySeen; break;
      case kKickKindPunt:
        // A punt whose reach would pass 80 yards − l aims 93 yards − l ahead and ends at y ±27
        // yards, on the side of the scrimmage y. A shorter punt goes straight to y 0.
        if (80 * kYard - l < d) {
          distance = 93 * kYard - l;
          sideways = ySeen >= 0 ? 27 * kYard - ySeen : -27 * kYard - ySeen;
        } else {
          distance = d, sideways = -ySeen;
        }
        break;
      default: distance = d; break;
    }
    distance = std::min(distance, d);
  }
  // When playDirection is 1, both offsets are mirrored, so the kick goes toward minus X.
  const bool back = s.playDirection == 1;
  *x = s.scrimmageX + (back ? -distance : distance);
  *y = s.scrimmageY + (back ? -sideways : sideways);
}

void KeepBehindLine(OnFieldObject& p) {
  // Within a yard of the scrimmage x, any heading other than 0 or 0x8000 snaps to the nearer of
  // the two: 0x3000 becomes 0, and 0x5000 becomes 0x8000.
  if ((p.heading & 0x7FFF) != 0 && AbsValue(p.posX - Play().scrimmageX) <= kYard) {
    p.heading = static_cast<Heading>((p.heading + 0x4000) & 0x8000);
  }
}

}  // namespace hm
