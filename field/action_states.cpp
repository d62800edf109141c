/*
 * Runs each on-field player as a state machine: every object holds an actionTick function, and the
 * Start functions set a pose, reset the flags the state needs and install the matching tick. The
 * ticks mostly call ActionPrelude first, then Step and LocomotionTick, and move to another state
 * by calling its Start function. A player waits, walks to his spot, marks himself ready and takes
 * his stance; at the snap he stands up and then runs, backpedals or turns as his speed and facing
 * decide. UpdatePlayers and AdvanceAnimations drive objects from index 1 upward, skipping object
 * 0.
 */
#include "field/action_states.h"

#include "field/behaviour.h"
#include "field/field_hooks.h"
#include "field/locomotion.h"
#include "field/match_state.h"
#include "field/movement_commands.h"
#include "field/pair_cache.h"
#include "field/play_script.h"

namespace hm {

namespace {

template <typename T>
void ClearBits(T& word, unsigned bits) {
  // The & promotes the word, so the result is narrowed back to the word's own type.
  word = static_cast<T>(word & ~bits);
}

// Picks the with-ball poses: he must carry the ball and the play must not have marked it dead.
bool CarriesLiveBall(const OnFieldObject& p) { return p.IsCarrier() && (Play().ballFlags & kBallDead) == 0; }

// Nothing happens in the phase-0 pose.
void IdleTick(OnFieldObject&) {}

// stateTimer comes from StartWait; at zero or below the walk to the spot begins.
void WaitTick(OnFieldObject& p) {
  --p.stateTimer;
  if (p.stateTimer <= 0) StartWalkToSpot(p);
}

void WalkToSpotTick(OnFieldObject& p) {
  SteerOrWait(p);
  // Once SteerOrWait reports the leg done, he is placed on the spot and this tick does no
  // locomotion.
  if (p.commandFlags & kCommandLegDone) {
    ArriveAtSpot(p);
    return;
  }
  LocomotionTick(p);
  Step(p);
}

// The start of the play for a player in his stance: his opening behaviour,
// his script, upright.
void StartPlayForPlayer(OnFieldObject& p) {
  const uint16_t role = p.roleCode;
  // Traced: role 0x00C3 gives 0xC3 & 0xE0 = 0xC0 and backpedals; role 0x0050 backpedals by its
  // exact value.
  const bool backpedals = role == 0x0050 || (role & 0xE0) == 0xC0 || (role & 0xE0) == 0xE0;
  p.backpedalSpeed = backpedals ? kOpeningBackpedalSpeed : 0;
  StartReact(p);
  SetCommand(p, RunBehaviourUntilRunNow);
  StartStand(p);
  StartSlotScript(p);
  ClearBits(p.sideFlags, kSideHumanSteered);
}

void StanceTick(OnFieldObject& p) {
  if (ActionPrelude(p, kExitFall)) return;
  LocomotionTick(p);
  if (p.speed != 0) {
    ChooseRunOrBackpedal(p);
    return;
  }
  RunCommandOrControl(p);
  // The play starts only after this tick's command has run, and only once the ball is snapped.
  if (Play().ballSnapped) StartPlayForPlayer(p);
}

void StandTick(OnFieldObject& p) {
  if (ActionPrelude(p, kExitAll)) return;
  Step(p);
  LocomotionTick(p);
  if (p.speed == 0) {
    RunCommandOrControl(p);
  } else if (p.motionFlags & kMotionTurnFirst) {
    StartTurn(p);
  } else {
    ChooseRunOrBackpedal(p);
  }
}

// The moving states' step: true when the player came to a stop and stands.
bool StepOrStand(OnFieldObject& p) {
  Step(p);
  LocomotionTick(p);
  // A stop switches to standing and returns true, so the caller must skip the rest of its tick.
  if (p.speed != 0) return false;
  StartStand(p);
  return true;
}

void RunTick(OnFieldObject& p) {
  if (ActionPrelude(p, kExitAll)) return;
  ClearBits(p.motionFlags, kMotionKeepFacing);
  p.backpedalSpeed = 0;
  if (StepOrStand(p)) return;
  RunCommandOrControl(p);
  ClearBits(p.moveFlags, kMoveTouched);
}

void BackpedalTick(OnFieldObject& p) {
  if (ActionPrelude(p, kExitAll) || StepOrStand(p)) return;
  // Heading differences wrap, so the cast keeps the angle on the circle; leaving the backpedal
  // uses kKeepBackpedal, not the kStartBackpedal that chose it.
  if (AbsAngle(static_cast<Heading>(p.heading - p.facing)) > kKeepBackpedal) {
    RunCommandOrControl(p);
    ClearBits(p.moveFlags, kMoveTouched);
  } else {
    StartRun(p);
  }
}

void TurnTick(OnFieldObject& p) {
  if (ActionPrelude(p, kExitAll) || StepOrStand(p)) return;
  RunCommandOrControl(p);
  if ((p.motionFlags & kMotionTurnFirst) == 0) ChooseRunOrBackpedal(p);
  ClearBits(p.moveFlags, kMoveTouched);
}

void ReadyTick(OnFieldObject& p) {
  // A moving ready player leaves at once, before contacts are resolved this tick.
  if (p.speed != 0) {
    ChooseRunOrBackpedal(p);
    return;
  }
  if (ActionPrelude(p, kExitAll)) return;
  Step(p);
  LocomotionTick(p);
  RunCommandOrControl(p);
}

// What running, turning and standing up all drop: a tackle or block in
// progress and the leg's brake bits.
void LeaveContactStates(OnFieldObject& p) {
  ClearBits(p.tackleFlags, kTackleTackling | kTackleBeingTackled | kTackleHit);
  ClearBits(p.engageFlags, kEngageBlocking | kEngageBlocked);
  p.engagePartner = 0;
  ClearBits(p.motionFlags, kMotionLegBits);
}

// On his feet and still, facing where he faces.
void StandStill(OnFieldObject& p) {
  ClearBits(p.moveFlags, kMoveTouched);
  ClearBits(p.engageFlags, kEngageFalling);
  p.posZ = 0;
  p.reachHeight = kUprightReach;
  p.speed = 0;
  p.desiredHeading = p.facing;
}

}  // namespace

void AdvanceAnimation(OnFieldObject& p) {
  const uint16_t frame = static_cast<uint16_t>(p.animFrame);
  // The frame counts as unsigned 16-bit: a step carrying 0xFF00 to 0x10100 wraps to 0x0100 for
  // looping animations, but ids from kFirstStoppingAnimation are pinned at kAnimationEnd with
  // animEnded set.
  if (frame + kAnimationFrameStep < 0x10000 || p.animId < kFirstStoppingAnimation) {
    p.animFrame = static_cast<int16_t>(static_cast<uint16_t>(frame + kAnimationFrameStep));
  } else {
    p.animFrame = static_cast<int16_t>(kAnimationEnd);
    p.animEnded = 1;
  }
}

void AdvanceAnimations() {
  for (int i = 1; i < kObjectCount; ++i) AdvanceAnimation(Obj(i));
}

void UpdatePlayers() {
  for (int i = 1; i < kObjectCount; ++i) UpdatePlayer(Obj(i));
}

void UpdatePlayer(OnFieldObject& p) {
  UpdatePlayerCounters(p);
  // Counters update even for an object with no tick installed.
  if (p.actionTick != nullptr) p.actionTick(p);
}

void UpdatePlayerCounters(OnFieldObject& p) {
  PlayState& s = Play();
  // Only on the first tick after the snap. Traced with playDirection 0, scrimmageX 50 yards and a
  // defender at 48.5: m = 48.5 + 1 - 50 = -0.5, negative while direction is 0, so penalty 1 is
  // called and the whistle blown.
  if (s.playTick == 1 && s.ballSnapped && p.IsDefence()) {
    const Fixed m = p.posX + (s.playDirection == 0 ? kYard : -kYard) - s.scrimmageX;
    if ((m < 0) != (s.playDirection != 0)) {
      Match().state.refereeSignal = 2;
      s.penaltyId = 1;
      BlowWhistle();
    }
  }
  UpdateZoneCode(p);
  // Counts up while he carries and back down to zero otherwise.
  if (p.IsCarrier()) {
    ++p.ballLockout;
  } else if (p.ballLockout > 0) {
    --p.ballLockout;
  }
  if (p.motionFlags & kMotionBurst) {
    --p.burstTicks;
    if (p.burstTicks == 0) {
      p.topSpeed = p.ratedTopSpeed;
      ClearBits(p.motionFlags, kMotionBurst);
    }
  }
}

// ApplyPush gives 0 for nothing, 1 fall, 2 engaged, 3 tackled; bit 1 << result in honoured decides
// whether it ends the current state. True means a new state was started and the caller must
// return.
bool ActionPrelude(OnFieldObject& p, int honoured) {
  ResolveContacts(p);
  const int result = ApplyPush(p);
  if (result == 0 || (honoured & (1 << result)) == 0) return false;
  if (result == 1) StartFall(p);
  if (result == 2) StartEngaged(p);
  if (result == 3) StartTackled(p);
  return true;
}

void StartIdle(OnFieldObject& p) {
  SetAnimation(p, kAnimStand);
  p.actionTick = IdleTick;
}

void StartWait(OnFieldObject& p) {
  p.tackleFlags |= kTackleUpright;
  p.stateTimer = p.IsDefence() ? kDefenceWaitTicks : kOffenceWaitTicks;
  SetAnimation(p, kAnimStand);
  p.actionTick = WaitTick;
}

void StartWalkToSpot(OnFieldObject& p) {
  // Already within kAtSpotDistance: he arrives without walking.
  if (ApproxDistance(p.targetX - p.posX, p.targetY - p.posY) < kAtSpotDistance) {
    ArriveAtSpot(p);
    return;
  }
  p.desiredSpeed = kWalkToSpotSpeed;
  BeginLeg(p);
  SetAnimation(p, kAnimRun);
  p.actionTick = WalkToSpotTick;
}

void ArriveAtSpot(OnFieldObject& p) {
  // His bit in readyMask marks him in place, and he is set exactly on the target.
  Play().readyMask |= p.ownBit;
  p.desiredSpeed = p.speed = 0;
  p.posX = p.targetX;
  p.posY = p.targetY;
  StartStance(p);
}

uint8_t StanceAnimation(uint16_t roleCode) {
  // A kick set-up overrides the role's class.
  if (IsKickSetUp()) return kAnimStand;
  switch (roleCode & kRoleClassMask) {
    case 0x00: case 0x10: case 0x20: case 0xA0: case 0xB0: return kAnimStanceB;
    case 0x90: return kAnimSnapperStance;
    case 0x50: case 0x80: case 0xE0: case 0xF0: return kAnimStand;
    default: return kAnimStanceA;
  }
}

void StartStance(OnFieldObject& p) {
  // The heading is 0xC000 when the defence flag differs from playDirection, else 0x4000.
  const bool facesMinusX = (p.IsDefence() ? 1 : 0) != Play().playDirection;
  p.desiredHeading = facesMinusX ? 0xC000 : 0x4000;
  SetAnimation(p, StanceAnimation(p.roleCode));
  p.actionTick = StanceTick;
  // Running one stance tick now lets him act on the tick he arrives.
  StanceTick(p);
}

void StartPreSnap(OnFieldObject& p) {
  ClearBits(p.motionFlags, kMotionLegBits);
  p.tackleFlags |= kTackleUpright;
  ClearBits(p.moveFlags, kMoveTouched);
  p.speed = 0;
  StartStance(p);
}

void StartStand(OnFieldObject& p) {
  ClearBits(p.motionFlags, kMotionKeepFacing);
  LeaveContactStates(p);
  ClearBits(p.motionFlags, kMotionTurnFirst);
  p.tackleFlags |= kTackleUpright;
  StandStill(p);
  // Before the snap standing falls back to the stance, so StandTick runs only after the snap.
  if (!Play().ballSnapped) {
    StartPreSnap(p);
    return;
  }
  SetAnimation(p, CarriesLiveBall(p) ? kAnimStandWithBall : kAnimStand);
  p.actionTick = StandTick;
}

void ChooseRunOrBackpedal(OnFieldObject& p) {
  ClearBits(p.motionFlags, kMotionKeepFacing);
  if (AbsAngle(static_cast<Heading>(p.heading - p.facing)) > kStartBackpedal) {
    StartBackpedal(p);
  } else {
    StartRun(p);
  }
}

void StartRun(OnFieldObject& p) {
  LeaveContactStates(p);
  SetAnimation(p, kAnimRun);
  p.actionTick = RunTick;
}

void StartBackpedal(OnFieldObject& p) {
  SetAnimation(p, CarriesLiveBall(p) ? kAnimBackpedalWithBall : kAnimBackpedal);
  p.actionTick = BackpedalTick;
}

void StartTurn(OnFieldObject& p) {
  const Heading d = static_cast<Heading>(p.desiredHeading - p.facing);
  uint8_t anim = kAnimTurnNegative;
  // Under 0x800 off his facing he simply runs, above 0x7800 he backpedals, otherwise the turn pose
  // goes by the side of d.
  if (AbsAngle(d) < 0x800) {
    anim = kAnimRun;
  } else if (AbsAngle(d) > 0x7800) {
    anim = kAnimBackpedal;
  } else if (d < 0x8000) {
    anim = kAnimTurnPositive;
  }
  p.motionFlags |= kMotionKeepFacing;
  LeaveContactStates(p);
  SetAnimation(p, anim);
  p.actionTick = TurnTick;
}

// Unlike StartStand, tackle and block flags are left as they are.
void StartReady(OnFieldObject& p) {
  ClearBits(p.motionFlags, kMotionLegBits);
  StandStill(p);
  SetAnimation(p, kAnimStand);
  p.actionTick = ReadyTick;
}

}  // namespace hm
