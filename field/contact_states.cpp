/*
 * Runs the per-tick action states that a contact puts a player into. Each state is a function
 * stored in actionTick, and each tick hands on by replacing it. A fall goes from falling to
 * landing, lying, getting up and standing. A tackle splits in two: the tackler's dive ends through
 * GoDown, and the tackled player's fall keeps him pinned beside the tackler. The block states read
 * ApplyPush's result, leave by a fall (1) or a tackle (3), and release both partners through
 * ReleaseEngagement. stateTimer is the countdown that lying and both holds share.
 */
#include "field/contact_states.h"

#include <algorithm>

#include "field/action_states.h"
#include "field/behaviour.h"
#include "field/field_random.h"
#include "field/locomotion.h"
#include "field/pair_cache.h"
#include "field/play_rules.h"
#include "field/play_script.h"
#include "field/referee.h"
#include "field/sound_events.h"

namespace hm {

namespace {

template <typename T>
void ClearBits(T& word, unsigned bits) {
  // Casting back keeps the field's own width, since ~bits is an unsigned int.
  word = static_cast<T>(word & ~bits);
}

// Bit 0x8000 of goalHeading picks the backward animations. StartFall sets it from heading against
// facing, and WrapUp in contacts sets it from the two players' facings.
bool FallsBackward(const OnFieldObject& p) { return p.goalHeading >= 0x8000; }

// Contacts and the push, whatever the push says.
void ContactsIgnoringPush(OnFieldObject& p) {
  // Used while airborne or diving: the push is applied but its result is not acted on, so no new
  // fall, block or tackle starts mid-fall.
  ResolveContacts(p);
  ApplyPush(p);
}

void LieDown(OnFieldObject& p, ObjectFn lyingTick) {
  // kLyingTicks is 20, so the player lies for 20 ticks before LyingCountdown lets him rise.
  p.stateTimer = kLyingTicks;
  p.speed = 0;
  SetAnimation(p, FallsBackward(p) ? kAnimLieBack : kAnimLieFront);
  p.actionTick = lyingTick;
}

// One tick on the ground; true when the time to lie is up.
bool LyingCountdown(OnFieldObject& p, bool besideTackler) {
  ResolveContacts(p);
  CheckCarrierDown(p);
  if (besideTackler) AttachToTackler(p);
  // Predecrement: a timer of 20 gives 20 calls, and only the last returns true. kMoveOnGround is
  // cleared only then, so contacts treat him as down until he rises.
  if (--p.stateTimer > 0) return false;
  ClearBits(p.moveFlags, kMoveOnGround);
  return true;
}

// One tick of hitting the ground, braking hard.
void LandingStep(OnFieldObject& p, bool faceMovement) {
  p.motionFlags |= kMotionBrake;
  if (faceMovement) FaceMovement(p);
  ResolveContacts(p);
  CheckCarrierDown(p);
  ApplyPush(p);
  Step(p);
  // Speed halves on each landing tick (0x4000, 0x2000, 0x1000), so the slide dies within a few
  // ticks.
  p.speed >>= 1;
}

// Falls.
void FallLyingTick(OnFieldObject& p) {
  if (LyingCountdown(p, false)) StartGetUp(p);
}

void FallLandingTick(OnFieldObject& p) {
  LandingStep(p, true);
  if (p.animEnded) LieDown(p, FallLyingTick);
}

void FallingTick(OnFieldObject& p) {
  FaceMovement(p);
  ContactsIgnoringPush(p);
  Step(p);
  // The fall becomes a landing once the animation is half through (frame 0x8000); only then is the
  // player on the ground.
  if (!AnimationPast(p, 0x8000)) return;
  CheckCarrierDown(p);
  p.moveFlags |= kMoveOnGround;
  p.actionTick = FallLandingTick;
}

// On the ground after a dive, then up again.
void DownLyingTick(OnFieldObject& p) {
  if (!LyingCountdown(p, false)) return;
  // Zeroing goalHeading clears its top bit, so a dive always ends with the face-down get-up.
  p.goalHeading = 0;
  StartGetUp(p);
}

// The end of a dive; stateTimer holds the ticks to lie once it is over.
void DownTick(OnFieldObject& p) {
  // Movement stops in the last eighth of the animation (past 0xE000), but the carrier check still
  // runs every tick.
  if (!AnimationPast(p, 0xE000)) {
    ContactsIgnoringPush(p);
    Step(p);
  }
  CheckCarrierDown(p);
  if (p.animEnded) {
    p.speed = 0;
    SetAnimation(p, kAnimLieFront);
    p.actionTick = DownLyingTick;
  }
}

void TacklerDivingTick(OnFieldObject& p) {
  ContactsIgnoringPush(p);
  Step(p);
  LocomotionTick(p);
  // Past half the dive the tackler brakes and is marked on the ground and falling. That makes
  // TryTackle refuse him and BallContact ignore him. He then passes to DownTick through GoDown.
  if (!AnimationPast(p, 0x8000)) return;
  p.motionFlags |= kMotionBrake;
  p.moveFlags |= kMoveOnGround;
  p.engageFlags |= kEngageFalling;
  CheckCarrierDown(p);
  GoDown(p, kLyingTicks);
}

// The tackled player.
void TackledLyingTick(OnFieldObject& p) {
  // besideTackler keeps the lying player pinned one yard off his tackler on each tick.
  if (LyingCountdown(p, true)) StartGetUp(p);
}

void TackledLandingTick(OnFieldObject& p) {
  LandingStep(p, false);
  AttachToTackler(p);
  if (p.animEnded) LieDown(p, TackledLyingTick);
}

void TackledFallingTick(OnFieldObject& p) {
  Step(p);
  AttachToTackler(p);
  if (!AnimationPast(p, 0x8000)) return;
  CheckCarrierDown(p);
  p.moveFlags |= kMoveOnGround;
  p.actionTick = TackledLandingTick;
}

void GetUpTick(OnFieldObject& p) {
  // When ActionPrelude returns true, the tick ends here, before the animation check.
  if (ActionPrelude(p, kExitFall)) return;
  if (p.animEnded) StartStand(p);
}

// The push results a block state leaves by; true when the tick ended.
bool BlockExits(OnFieldObject& p) {
  // Result 1 means a fall and 3 a tackle; any other result, 2 included, keeps the block going.
  ResolveContacts(p);
  const int r = ApplyPush(p);
  if (r == 1) {
    StartFall(p);
    ReleaseEngagement(p);
    return true;
  }
  if (r == 3) {
    StartTackled(p);
    ReleaseEngagement(p);
    return true;
  }
  return false;
}

bool PartnerInContact(const OnFieldObject& p) {
  return p.engagePartner != 0 && p.engagePartner < kObjectCount && (p.contactMask & Obj(p.engagePartner).ownBit) != 0;
}

void BlockingTick(OnFieldObject& p) {
  if (BlockExits(p)) return;
  Step(p);
  LocomotionTick(p);
  // The short-circuit order matters: stateTimer is decremented only while a partner is set. The
  // hold ends when the timer drops below zero, when the blocking flag is gone, or when the partner
  // leaves contactMask. StartEngaged never sets the blocker's stateTimer, so this counts down
  // whatever an earlier state left there.
  const bool holds = p.engagePartner != 0 && --p.stateTimer >= 0 && (p.engageFlags & kEngageBlocking) && PartnerInContact(p);
  if (!holds) {
    ReleaseEngagement(p);
    StartReady(p);
  }
  RunCommandOrControl(p);
  // Cleared at the end of every blocking tick, so a touch lasts only until the next one.
  ClearBits(p.moveFlags, kMoveTouched);
}

void HeldTick(OnFieldObject& p) {
  if (BlockExits(p)) return;
  Step(p);
  LocomotionTick(p);
  // Same test as BlockingTick without the blocking flag. Here stateTimer comes from StartEngaged's
  // skill-based hold.
  bool holds = p.engagePartner != 0 && --p.stateTimer >= 0 && PartnerInContact(p);
  // A blocked player whose command wants to go well away from his blocker
  // slips off at once.
  if (holds && AbsAngle(static_cast<Heading>(HeadingToIndex(p, p.engagePartner) - p.desiredHeading)) > 0x5000) holds = false;
  if (!holds) {
    ReleaseEngagement(p);
    StartStand(p);
  }
  RunCommandOrControl(p);
  ClearBits(p.moveFlags, kMoveTouched);
}

void BlockLungeTick(OnFieldObject& p) {
  if (ActionPrelude(p, kExitEngaged | kExitTackled)) return;
  Step(p);
  // assignTarget is used only when it is a valid object index from 1 up; the lunger then re-aims
  // at it each tick.
  if (p.assignTarget >= 1 && p.assignTarget < kObjectCount) {
    p.desiredHeading = HeadingToIndex(p, p.assignTarget);
    LocomotionTick(p);
  }
  if (p.animEnded) {
    // TryBlock looks for kEngageSetToBlock, so a block can begin only during the lunge; clearing
    // it closes that window.
    ClearBits(p.engageFlags, kEngageSetToBlock);
    StartReady(p);
  }
}

void JumpTick(OnFieldObject& p) {
  ResolveContacts(p);
  const int r = ApplyPush(p);
  if (r != 0) {
    // Every way out restores upright reach; otherwise kJumpReach (three yards) would outlast the
    // jump.
    p.reachHeight = kUprightReach;
    if (r == 1) StartFall(p);
    if (r == 2) StartEngaged(p);
    if (r == 3) StartTackled(p);
    return;
  }
  Step(p);
  if (p.animEnded) {
    p.reachHeight = kUprightReach;
    StartRun(p);
  }
}

void UndoCoverUp(OnFieldObject& p) {
  // Must mirror StartCoverUp exactly. Each exit of CoverUpTick calls it once, so the skills return
  // to what they were.
  p.rushSkill -= kCoverUpSkill;
  p.handsSkill += kCoverUpSkill;
}

void CoverUpTick(OnFieldObject& p) {
  ResolveContacts(p);
  const int r = ApplyPush(p);
  if (r == 1 || r == 3) {
    UndoCoverUp(p);
    if (r == 1) StartFall(p);
    if (r == 3) StartTackled(p);
    return;
  }
  Step(p);
  Accelerate(p);
  if (p.animEnded) {
    UndoCoverUp(p);
    // savedSpeed holds the speed StartCoverUp put aside before kCoverUpSpeed replaced it.
    p.desiredSpeed = p.savedSpeed;
    StartRun(p);
  }
}

void ReleaseOne(OnFieldObject& p) {
  ClearBits(p.engageFlags, kEngageBlockContact | kEngageBlocking | kEngageBlocked);
  ClearBits(p.motionFlags, kMotionKeepFacing);
  // The engagement stopped the player; a command given while it held (a
  // defender's drop to his zone, say) keeps its own speed rather than being
  // undone by the one put aside at the contact.
  if (p.desiredSpeed == 0) p.desiredSpeed = p.savedSpeed;
}

}  // namespace

void GoDown(OnFieldObject& p, int16_t lyingTicks) {
  p.stateTimer = lyingTicks;
  p.actionTick = DownTick;
}

void CheckCarrierDown(OnFieldObject& p) {
  // All three must hold: the play is live, p carries the ball, and kMoveTouched was set by an
  // opposing contact or by WrapUp.
  if (IsPlayOver() || !p.IsCarrier() || (p.moveFlags & kMoveTouched) == 0) return;
  BlowWhistle();
  Play().playEvents |= kEventCarrierDown;
}

void StartFall(OnFieldObject& p) {
  p.motionFlags |= kMotionKeepFacing;
  p.engageFlags |= kEngageFalling;
  p.reachHeight = kDownReach;
  // goalHeading is the direction of motion relative to facing, plus a quarter turn. Moving
  // straight ahead (difference 0) gives 0x4000, a forward fall. Moving straight back (difference
  // 0x8000) gives 0xC000, a backward one.
  p.goalHeading = static_cast<Heading>(static_cast<Heading>(p.heading - p.facing) + 0x4000);
  SetAnimation(p, (p.goalHeading & 0x8000) ? kAnimFallBackward : kAnimFallForward);
  ClearBits(p.tackleFlags, kTackleUpright);
  if (p.IsCarrier() && !IsPlayOver()) {
    StartSoundEvent(kSoundTackleHit);
    // A live carrier who falls credits whoever last pushed him as the tackler.
    Play().tacklerIndex = p.lastContact;
  } else {
    StartSoundEvent(kSoundBlockHit);
  }
  p.posZ = 0;
  p.actionTick = FallingTick;
}

void StartTackled(OnFieldObject& p) {
  p.speed >>= 1;
  p.posZ = 0;
  p.reachHeight = kDownReach;
  ClearBits(p.motionFlags, kMotionKeepFacing);
  // kTackleTackling, set by WrapUp, marks the tackler. He dives along his heading and records
  // himself as tackler while the play is live.
  if (p.tackleFlags & kTackleTackling) {
    if (!IsPlayOver()) Play().tacklerIndex = p.index;
    p.desiredHeading = p.heading;
    SetAnimation(p, kAnimTacklingDive);
    StartSoundEvent(kSoundTackleHit);
    p.actionTick = TacklerDivingTick;
    return;
  }
  SetAnimation(p, FallsBackward(p) ? kAnimTackledBackward : kAnimTackledForward);
  p.actionTick = TackledFallingTick;
}

void AttachToTackler(OnFieldObject& p) {
  if (p.engagePartner == 0 || p.engagePartner >= kObjectCount) return;
  const OnFieldObject& t = Obj(p.engagePartner);
  // p is placed one yard ahead of the tackler along the tackler's facing. With goalHeading's top
  // bit set he faces back toward the tackler; otherwise he faces the same way.
  p.facing = static_cast<Heading>((p.goalHeading & 0x8000) + t.facing);
  Fixed dx = 0, dy = 0;
  FromPolar(t.facing, kYard, &dx, &dy);
  p.posX = t.posX + dx;
  p.posY = t.posY + dy;
}

void StartGetUp(OnFieldObject& p) {
  p.motionFlags |= kMotionRecomputeArrival;
  ClearBits(p.motionFlags, kMotionKeepFacing);
  p.pushStrength = 0;
  p.speed = 0;
  ClearBits(p.tackleFlags, kTackleTackling | kTackleBeingTackled | kTackleHit);
  p.contactRadius = kStandingContactRadius;
  SetAnimation(p, FallsBackward(p) ? kAnimGetUpBack : kAnimGetUpFront);
  p.actionTick = GetUpTick;
}

void StartBlockLunge(OnFieldObject& p, int ticks) {
  p.stateTimer = static_cast<int16_t>(ticks);
  p.desiredSpeed = 0;
  p.speed = kLungeSpeed;
  p.heading = p.desiredHeading;
  p.engageFlags |= kEngageSetToBlock;
  SetAnimation(p, kAnimBlockLunge);
  p.actionTick = BlockLungeTick;
}

void StartEngaged(OnFieldObject& p) {
  // TryBlock makes pushHeading point away from the opponent, so turning it half round faces him.
  // The old desiredSpeed goes to savedSpeed for ReleaseOne.
  p.facing = p.heading = p.desiredHeading = static_cast<Heading>(p.pushHeading + 0x8000);
  p.savedSpeed = p.desiredSpeed;
  p.speed = p.desiredSpeed = 0;
  p.posZ = 0;
  p.motionFlags |= kMotionKeepFacing;
  SetAnimation(p, kAnimEngaged);
  if (p.engageFlags & kEngageBlocking) {
    ClearBits(p.engageFlags, kEngageSetToBlock);
    StartSoundEvent(kSoundBlockHit);
    p.actionTick = BlockingTick;
    return;
  }
  // The hold lasts longer the better the blocker is against the three
  // skills the blocked player fights him off with.
  const Fixed blockSkill = p.engagePartner < kObjectCount ? Obj(p.engagePartner).blockSkill : 0;
  const Fixed average = (p.passRushSkill + p.quicknessSkill + p.strengthSkill) / 3;
  const int64_t r = average <= 0 ? 0 : (static_cast<int64_t>(blockSkill) * 65536) / average;
  // Example: a blockSkill equal to the average gives r = 0x10000 and t = 60, so the hold is 60
  // ticks plus FieldRandom(60). Half that skill gives t = 30, and a non-positive average gives t =
  // 0.
  const int64_t t = (r * 60) >> 16;
  p.stateTimer = static_cast<int16_t>(std::min<int64_t>(FieldRandom(60) + t, 0x7FFF));
  p.actionTick = HeldTick;
}

void ReleaseEngagement(OnFieldObject& p) {
  ReleaseOne(p);
  if (p.engagePartner != 0 && p.engagePartner < kObjectCount) {
    OnFieldObject& partner = Obj(p.engagePartner);
    // The partner is released only if he still points back at p, so a partner now engaged with
    // someone else is left alone.
    if (partner.engagePartner == p.index) {
      ReleaseOne(partner);
      partner.engagePartner = 0;
    }
  }
  p.engagePartner = 0;
}

void StartJump(OnFieldObject& p) {
  p.reachHeight = kJumpReach;
  SetAnimation(p, kAnimJump);
  p.actionTick = JumpTick;
}

void StartCoverUp(OnFieldObject& p) {
  p.savedSpeed = p.desiredSpeed;
  p.desiredSpeed = kCoverUpSpeed;
  // Hands skill is traded for rush skill while covering up.
  p.rushSkill += kCoverUpSkill;
  p.handsSkill -= kCoverUpSkill;
  SetAnimation(p, kAnimCoverUp);
  p.actionTick = CoverUpTick;
}

}  // namespace hm
