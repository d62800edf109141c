/*
 * Runs each player's behaviour slot and holds the behaviours both sides share: reacting, facing
 * the carrier, the pause after the whistle and the walk to the huddle. Behaviours replace one
 * another by writing behaviourTick, so a Start function installs a tick that later RunBehaviour
 * calls run. The play questions read the shared PlayState from Play() and the chaser mask from
 * Field().behaviour. Most ticks begin with one of the two reaction chains, which pull a player off
 * his task once the whistle blows, the ball changes hands or comes loose.
 */
#include "field/behaviour.h"

#include "field/ball_claims.h"
#include "field/contact_states.h"
#include "field/field_hooks.h"
#include "field/field_random.h"
#include "field/movement_commands.h"
#include "field/pair_cache.h"

namespace hm {

void RunBehaviour(OnFieldObject& p) {
  if (p.behaviourTick != nullptr) p.behaviourTick(p);
}

void InstallBehaviour(OnFieldObject& p, ObjectFn behaviour) { p.behaviourTick = behaviour; }

// Calls the new behaviour with no null check, so behaviour must not be null here, unlike the slot
// that RunBehaviour tests.
void InstallAndRunBehaviour(OnFieldObject& p, ObjectFn behaviour) {
  p.behaviourTick = behaviour;
  behaviour(p);
}

void BehaviourInitial(OnFieldObject& p) { p.behaviourTick = BehaviourIdle; }

void BehaviourIdle(OnFieldObject&) {}

bool IsPlayOver() { return TestResult(Play().playResult, kResultPlayOver); }

bool IsPlayerIndex(int index) { return index > 0 && index < kObjectCount; }

namespace {
bool BallHeld() { return (Play().ballFlags & kBallHeld) != 0; }

bool BallHeldBySide(const OnFieldObject& p, bool sameSide) {
  const PlayState& s = Play();
  // A loose ball or a carrier index outside 1-22 counts as held by neither side, so both side
  // questions answer false.
  if (!BallHeld() || !IsPlayerIndex(s.ballCarrier)) return false;
  bool same = Obj(s.ballCarrier).IsDefence() == p.IsDefence();
  return same == sameSide;
}
}  // namespace

bool OwnSideHasBall(const OnFieldObject& p) { return BallHeldBySide(p, true); }
bool OpponentsHaveBall(const OnFieldObject& p) { return BallHeldBySide(p, false); }

// The defence flips the play direction: with playDirection 1 the offence gets 1 and the defence 0.
int AttacksTowardMinusX(const OnFieldObject& p) { return (p.IsDefence() ? 1 : 0) ^ Play().playDirection; }

void BallClaimSlots(const OnFieldObject& p, int32_t** own, int32_t** other) {
  BehaviourStatics& b = Field().behaviour;
  *own = p.IsDefence() ? &b.defenseBallClaim : &b.offenseBallClaim;
  *other = p.IsDefence() ? &b.offenseBallClaim : &b.defenseBallClaim;
}

bool ShouldRunWithBall(const OnFieldObject& p) {
  if (!p.IsCarrier()) return false;
  // Only a carrier whose script is both running and following a path keeps to it; any other
  // carrier runs with the ball.
  return (p.scriptFlags & kScriptRunning) == 0 || (p.scriptFlags & kScriptFollowPath) == 0;
}

bool IsPassTarget(const OnFieldObject& p) { return !BallHeld() && p.index == Play().passTarget; }

bool ShouldChaseBall(const OnFieldObject& p) {
  const PlayState& s = Play();
  const PlayResultBits& r = s.playResult;
  // The tests run in order: a bounced ball brings chasers even on a kick-off or punt, an untouched
  // place kick never does, the offence chases only under some catcher result, and a player whose
  // bit is already in ballChasers is not sent again.
  if (!TestResult(r, kResultBallInPlay) || BallHeld() || s.passTarget != 0) return false;
  if (TestResult(r, kResultPlaceKick) && (s.ballFlags & kBallTouched) == 0) return false;
  if ((s.ballFlags & kBallBounced) != 0) return true;
  if (TestResult(r, kResultKickedOff) || TestResult(r, kResultPunt)) return false;
  if (!p.IsDefence() && !TestResult(r, kResultAnyCatcher)) return false;
  return (Field().behaviour.ballChasers & p.ownBit) == 0;
}

// The order sets priority: the whistle beats carrying, and carrying beats possession; the offence
// pursues when the other side holds the ball, where the defence chain escorts when its own side
// does.
bool CheckOffenceReactions(OnFieldObject& p) {
  if (IsPlayOver()) {
    StartAfterWhistle(p);
  } else if (ShouldRunWithBall(p)) {
    StartRunner(p);
  } else if (OpponentsHaveBall(p)) {
    StartPursueNow(p);
  } else if (ShouldChaseBall(p)) {
    StartChaseBall(p);
  } else {
    return false;
  }
  return true;
}

bool CheckDefenceReactions(OnFieldObject& p) {
  if (IsPlayOver()) {
    StartAfterWhistle(p);
  } else if (ShouldRunWithBall(p)) {
    StartRunner(p);
  } else if (OwnSideHasBall(p)) {
    StartEscort(p);
  } else if (ShouldChaseBall(p)) {
    StartChaseBall(p);
  } else {
    return false;
  }
  return true;
}

void StartReact(OnFieldObject& p) {
  if (p.IsDefence()) {
    p.behaviourTimer = kReactDefenceTicks;
    InstallBehaviour(p, BehaviourReactDefence);
  } else {
    InstallBehaviour(p, BehaviourReactOffence);
  }
}

void BehaviourReactDefence(OnFieldObject& p) {
  if (CheckDefenceReactions(p)) return;
  // The defender pursues by himself once the 45-tick react timer runs out, even if no reaction
  // fired.
  if (--p.behaviourTimer == 0) {
    StartPursueNow(p);
  } else if ((p.scriptFlags & kScriptRunning) == 0) {
    BehaviourFaceCarrier(p);
  }
}

void BehaviourReactOffence(OnFieldObject& p) {
  if (IsPlayOver()) {
    StartAfterWhistle(p);
  } else if (ShouldRunWithBall(p)) {
    StartRunner(p);
  } else if (ShouldChaseBall(p)) {
    StartChaseBall(p);
  } else if (OpponentsHaveBall(p) && ShouldPursueAfterTurnover(p)) {
    StartPursueNow(p);
  } else if ((p.scriptFlags & kScriptRunning) == 0) {
    BehaviourFaceCarrier(p);
  }
}

void BehaviourFaceCarrier(OnFieldObject& p) {
  p.desiredSpeed = 0;
  // Turns only when already stopped and on the think tick; a 0xFFFF heading from HeadingToIndex is
  // skipped and the old heading kept.
  if (p.speed != 0 || !IsThinkTick(p, 7)) return;
  Heading h = HeadingToIndex(p, Play().ballCarrier);
  if (h != 0xFFFF) p.desiredHeading = h;
}

void StartFaceCarrier(OnFieldObject& p) { InstallBehaviour(p, BehaviourFaceCarrier); }

void StartAfterWhistle(OnFieldObject& p) {
  ClearPlayingBall(p);
  if ((p.engageFlags & (kEngageBlocking | kEngageBlocked)) != 0) ReleaseEngagement(p);
  // The carrier lingers longer than the others: 7 ticks plus a random share of 60 instead of 15.
  p.behaviourTimer = static_cast<int16_t>(7 + FieldRandom(p.IsCarrier() ? 60 : 15));
  InstallBehaviour(p, BehaviourAfterWhistle);
}

void BehaviourAfterWhistle(OnFieldObject& p) {
  if (--p.behaviourTimer > 0) {
    BehaviourFaceCarrier(p);
  } else {
    StartWalkToHuddle(p);
  }
}

void StartWalkToHuddle(OnFieldObject& p) {
  const PlayState& s = Play();
  const Fixed f = s.playDirection == 0 ? 1 : -1;
  const Fixed depth = p.IsDefence() ? kDefenceHuddleDepth : -kOffenceHuddleDepth;
  const Fixed hx = s.nextSpotX + f * depth;
  const Fixed hy = s.nextSpotY;
  Heading toPlayer = 0;
  Fixed distance = 0;
  // The target lies kHuddleStandOff from the huddle centre on the side where the player already
  // stands, so players spread round it instead of meeting at one point.
  ToPolar(p.posX - hx, p.posY - hy, &toPlayer, &distance);
  Fixed ox = 0, oy = 0;
  FromPolar(toPlayer, kHuddleStandOff, &ox, &oy);
  p.targetX = hx + ox;
  p.targetY = hy + oy;
  p.desiredSpeed = kHuddleWalkSpeed;
  p.backpedalSpeed = 0;
  MoveLeg(p);
  p.commandFlags &= static_cast<uint8_t>(~kCommandRunNow);
  InstallBehaviour(p, BehaviourHuddled);
}

void BehaviourHuddled(OnFieldObject&) {}

}  // namespace hm
