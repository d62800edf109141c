/*
 * Runs the movement commands a player's script starts. Each public entry sets targets and speeds,
 * then puts a tick function in the player's command slot with SetCommand. That function runs every
 * tick until it resumes the script or installs a follow-up tick. BeginLeg turns a target into
 * heading, distance and an absolute arrival tick, and a leg counts as finished once
 * kCommandLegDone is set. Hold, kick and catch commands chain small tick functions, so the
 * release, kick or catch happens on one tick and the script resumes on a later one. Catch and
 * chase commands read the play's carrier and ball flags and the ball claims.
 */
#include "field/movement_commands.h"

#include "field/behaviour.h"
#include "field/field_hooks.h"
#include "field/locomotion.h"
#include "field/pair_cache.h"
#include "field/play_script.h"

namespace hm {

namespace {

constexpr Fixed kQuarterYard = kYard / 4;

// Set on a player to cut a move or a wait short; the move ticks, WaitTicksTick and
// RunBehaviourUntilRunNow test it.
bool RunNow(const OnFieldObject& p) { return (p.commandFlags & kCommandRunNow) != 0; }
bool LegDone(const OnFieldObject& p) { return (p.commandFlags & kCommandLegDone) != 0; }

// A script move: target clamped inside the field, top speed, the leg begun.
void ScriptMove(OnFieldObject& p, Fixed x, Fixed y, bool running) {
  // Clamping comes before the target is stored, so a script spot off the field still gives a
  // target kScriptMoveMargin inside it.
  ClampToField(&x, &y, kScriptMoveMargin);
  p.targetX = x;
  p.targetY = y;
  p.desiredSpeed = p.topSpeed;
  // A running move keeps top speed through the end of the leg so the next script move can follow
  // without a stop; a plain move brakes to 0.
  p.exitSpeed = running ? p.topSpeed : 0;
  BeginLeg(p);
  SetCommand(p, running ? MoveTickRunning : MoveTick);
}

// Converts script units to field units for the play's direction. With playDirection 1 the sign is
// -1, so 8 units gives -2 yards, on x and y alike.
Fixed ScriptOffset(int units) { return DirectionSign() * units * kQuarterYard; }

// Faces the ball carrier (the ball itself when nobody holds it).
void FaceCarrier(OnFieldObject& p) {
  const int carrier = Play().ballCarrier;
  // A carrier index out of range, such as a negative one, leaves desiredHeading as it was.
  if (carrier >= 0 && carrier < kObjectCount) p.desiredHeading = HeadingToObject(p, carrier);
}

// Every ball command ends here: the playing-ball mark is dropped before control goes back to the
// script.
void Finish(OnFieldObject& p) {
  ClearPlayingBall(p);
  ResumePlayScript(p);
}

// The hold commands: count down while holding the ball, then act.
void HoldTick(OnFieldObject& p, void (*release)(OnFieldObject&));
// Runs one tick after the release and records that tick as the ball's release tick before the
// script resumes.
void AfterReleaseTick(OnFieldObject& p) {
  Play().ballReleaseTick = Play().playTick;
  ResumePlayScript(p);
}
void ReleaseHandOff(OnFieldObject& p) { StartScriptedThrow(p); }
void ReleaseLateral(OnFieldObject& p) {
  // An assignTarget of 0x80 or more is passed to StartPitch as -1.
  StartPitch(p, p.assignTarget >= 0x80 ? -1 : p.assignTarget);
}
void ReleaseFake(OnFieldObject& p) { StartPumpFake(p); }
void HandOffHoldTick(OnFieldObject& p) { HoldTick(p, ReleaseHandOff); }
void LateralHoldTick(OnFieldObject& p) { HoldTick(p, ReleaseLateral); }
void FakeHoldTick(OnFieldObject& p) { HoldTick(p, ReleaseFake); }
// Counts only on ticks the player carries the ball. With delay 2 the count goes 1, 0, -1 over
// three holding ticks, and the release comes on the third. After that the command becomes
// AfterReleaseTick for the following tick.
void HoldTick(OnFieldObject& p, void (*release)(OnFieldObject&)) {
  if (!p.IsCarrier()) return;
  --p.waitTicks;
  if (p.waitTicks >= 0) return;
  release(p);
  SetCommand(p, AfterReleaseTick);
}

void WaitTicksTick(OnFieldObject& p) {
  // Behaviour runs first so that it can set run now and end the wait on this same tick.
  RunBehaviour(p);
  if (p.speed == 0 && !p.IsCarrier()) FaceCarrier(p);
  // The test uses the value from before the decrement: WaitTicks(p, 3) sees 3, 2, 1, 0 and resumes
  // on the fourth tick.
  const int w = p.waitTicks;
  p.waitTicks = static_cast<int16_t>(w - 1);
  // A negative count never reaches 0 going down: it ends like 0.
  if (w <= 0 || RunNow(p)) ResumePlayScript(p);
}

void WaitForBallTick(OnFieldObject& p) {
  RunBehaviour(p);
  // Behaviour drives the player until he is the carrier; only then does the script resume.
  if (p.IsCarrier()) ResumePlayScript(p);
}

// Kick approaches: the kick starts once the leg is done, the script goes on
// a tick later.
void ResumeNextTick(OnFieldObject& p) { ResumePlayScript(p); }
// The kick function runs on the tick the leg is found done; ResumeNextTick then hands back to the
// script one tick later.
void KickApproachTick(OnFieldObject& p, void (*kick)(OnFieldObject&)) {
  SteerOrWait(p);
  if (!LegDone(p)) return;
  kick(p);
  SetCommand(p, ResumeNextTick);
}
void PlaceKickApproachTick(OnFieldObject& p) { KickApproachTick(p, StartPlaceKick); }
void KickOffApproachTick(OnFieldObject& p) { KickApproachTick(p, StartKickOff); }
// Sets up a slow leg at kKickApproachSpeed that stops at its end, toward a point offset from the
// kick spot. The caller's tick picks which kick starts.
void BeginKickApproach(OnFieldObject& p, Fixed fromX, Fixed fromY, Heading h, ObjectFn tick) {
  Fixed dx = 0;
  Fixed dy = 0;
  FromPolar(static_cast<Heading>(h + 0x9000), kKickApproachDistance, &dx, &dy);
  p.targetX = fromX + dx;
  p.targetY = fromY + dy;
  p.desiredSpeed = kKickApproachSpeed;
  p.exitSpeed = 0;
  BeginLeg(p);
  SetCommand(p, tick);
}

bool BallHeld() { return (Play().ballFlags & kBallHeld) != 0; }
bool BallWithin(const OnFieldObject& p, Fixed distance) { return DistanceToIndex(p, kBallIndex) < distance; }

// Waiting under a ball in the air: face the carrier on think ticks; when
// the ball is near, start watching it and finish on the next tick.
void WatchThenFinishTick(OnFieldObject& p) { Finish(p); }
void WaitUnderBall(OnFieldObject& p) {
  // Facing is refreshed only one tick in eight, on this player's think ticks.
  if (IsThinkTick(p, 7)) FaceCarrier(p);
  if (BallWithin(p, kWatchBallDistance)) {
    StartWatchBall(p);
    // StartWatchBall runs now, and Finish runs on the next tick through WatchThenFinishTick.
    SetCommand(p, WatchThenFinishTick);
  }
}
void CatchWaitTick(OnFieldObject& p) {
  // A caught ball ends the wait. ClaimedWaitTick has no such check and waits until the ball comes
  // within kWatchBallDistance.
  if (BallHeld()) {
    Finish(p);
    return;
  }
  WaitUnderBall(p);
}
void ClaimedWaitTick(OnFieldObject& p) { WaitUnderBall(p); }

void CatchApproachTick(OnFieldObject& p) {
  const PlayState& s = Play();
  // A held or bounced ball ends the approach at once, before any catch or dive is tried.
  if (s.ballFlags & (kBallHeld | kBallBounced)) {
    Finish(p);
    return;
  }
  const OnFieldObject& ball = Obj(kBallIndex);
  // Within kCatchReach of the ball, a catch needs the ball's landing target to be within
  // kCatchLandingReach of the player. Otherwise a dive is tried, and if TryDive declines the
  // player keeps steering.
  if (DistanceBetween(p, ball) < kCatchReach) {
    if (ApproxDistance(ball.targetX - p.posX, ball.targetY - p.posY) <= kCatchLandingReach) {
      StartCatch(p);
      return;
    }
    if (TryDive(p)) return;
  }
  SteerOrWait(p);
  // Reaching the landing spot before the ball turns the approach into a wait facing the carrier.
  if (LegDone(p)) {
    FaceCarrier(p);
    SetCommand(p, CatchWaitTick);
  }
}

void ClaimedApproachTick(OnFieldObject& p) {
  // Everything here, the steering included, runs only on think ticks, one tick in eight.
  if (!IsThinkTick(p, 7)) return;
  SteerToTarget(p);
  // Losing the claim stops the player by setting desiredSpeed to 0, and ends the command.
  if (!UpdateBallClaim(p)) {
    p.desiredSpeed = 0;
    Finish(p);
    return;
  }
  if (p.IsCarrier()) {
    Finish(p);
    return;
  }
  if (LegDone(p)) {
    FaceCarrier(p);
    SetCommand(p, ClaimedWaitTick);
  }
}

// Retargets the leg at where the ball is now, not where it will land, and restarts the leg so that
// arrivalTick is recomputed.
void AimAtBall(OnFieldObject& p) {
  const OnFieldObject& ball = Obj(kBallIndex);
  p.targetX = ball.posX;
  p.targetY = ball.posY;
  p.commandFlags &= static_cast<uint8_t>(~kCommandLegDone);
  BeginLeg(p);
}

// waitTicks becomes the count that HoldTick decrements.
void BeginHold(OnFieldObject& p, int delay, ObjectFn tick) {
  p.waitTicks = static_cast<int16_t>(delay);
  SetCommand(p, tick);
}

// At top speed for where the ball will come down, playing the ball.
void BeginLegToLanding(OnFieldObject& p, ObjectFn tick) {
  SetPlayingBall(p);
  p.desiredSpeed = p.topSpeed;
  p.exitSpeed = 0;
  // The ball record's target is read as the landing point.
  p.targetX = Obj(kBallIndex).targetX;
  p.targetY = Obj(kBallIndex).targetY;
  BeginLeg(p);
  SetCommand(p, tick);
}

void ChaseBallTick(OnFieldObject& p) {
  // Like the claimed approach, the chase rethinks only on think ticks.
  if (!IsThinkTick(p, 7)) return;
  if (BallHeld() || IsPlayOver()) {
    Finish(p);
    return;
  }
  // Retargeting first refreshes this player's arrivalTick before the claims are compared.
  AimAtBall(p);
  UpdateBallClaim(p);
  int32_t* own = nullptr;
  int32_t* other = nullptr;
  BallClaimSlots(p, &own, &other);
  // Keeps chasing when this player holds the own claim slot, or when the other slot holds no
  // player index (0 or out of range).
  if (*own == p.index || *other <= 0 || *other >= kObjectCount) return;
  // Gives up only when a valid claimant in the own slot arrives strictly before the other slot's
  // claimant; a tie keeps chasing.
  if (*own > 0 && *own < kObjectCount && Obj(*own).arrivalTick < Obj(*other).arrivalTick) Finish(p);
}

}  // namespace

void BeginLeg(OnFieldObject& p) {
  // ToPolar writes the heading and distance to the target straight into the record.
  ToPolar(p.targetX - p.posX, p.targetY - p.posY, &p.headingToTarget, &p.distanceToTarget);
  p.desiredHeading = p.legHeading = p.headingToTarget;
  p.legTicks = TicksToArrive(p);
  // arrivalTick is absolute play time, so arrivals of different players can be compared, as
  // ChaseBallTick does.
  p.arrivalTick = Play().playTick + p.legTicks;
  // Clearing done and overdue here keeps a flag left from the previous leg from ending the new
  // one.
  p.commandFlags &= static_cast<uint8_t>(~(kCommandLegDone | kCommandLegOverdue));
  p.motionFlags &= static_cast<uint8_t>(~(kMotionLegBits | kMotionRecomputeArrival));
}

void MoveTick(OnFieldObject& p) {
  // Run now ends the move at once, and the asked-for speed becomes the leg's exit speed: 0 for a
  // plain move.
  if (RunNow(p)) {
    p.desiredSpeed = p.exitSpeed;
    ResumePlayScript(p);
    return;
  }
  SteerOrWait(p);
  RunBehaviour(p);
  if (LegDone(p)) ResumePlayScript(p);
}

void MoveTickRunning(OnFieldObject& p) {
  if (RunNow(p)) {
    p.desiredSpeed = p.exitSpeed;
    ResumePlayScript(p);
    return;
  }
  SteerOrWait(p);
  RunBehaviour(p);
  const uint8_t overdue = kCommandLegOverdue;
  // Unlike MoveTick, this also counts an overdue leg whose arrival is marked for recomputing as
  // done, so the script goes on without waiting for the spot.
  if ((p.motionFlags & kMotionRecomputeArrival) && (p.commandFlags & overdue)) p.commandFlags |= kCommandLegDone;
  if (LegDone(p)) ResumePlayScript(p);
}

// MoveLeg and its two variants start a leg toward the target already in the record; none of them
// sets a target.
void MoveLeg(OnFieldObject& p) {
  p.exitSpeed = 0;
  p.motionFlags &= static_cast<uint8_t>(~kMotionTurnFirst);
  BeginLeg(p);
  SetCommand(p, MoveTick);
}

void MoveLegTurnFirst(OnFieldObject& p) {
  // Turn-first stops at the end with exitSpeed 0, yet uses the running tick, so it gets the
  // overdue ending too.
  p.exitSpeed = 0;
  p.motionFlags |= kMotionTurnFirst;
  BeginLeg(p);
  SetCommand(p, MoveTickRunning);
}

// exitSpeed is left as it is, so the caller's value carries through.
void MoveLegRunning(OnFieldObject& p) {
  p.motionFlags &= static_cast<uint8_t>(~kMotionTurnFirst);
  BeginLeg(p);
  SetCommand(p, MoveTickRunning);
}

// Both offsets are measured from the scrimmage spot.
void MoveToSpot(OnFieldObject& p, int dx, int dy) {
  ScriptMove(p, Play().scrimmageX + ScriptOffset(dx), Play().scrimmageY + ScriptOffset(dy), false);
}
// Both offsets are measured from where the player stands now.
void MoveBy(OnFieldObject& p, int dx, int dy) {
  ScriptMove(p, p.posX + ScriptOffset(dx), p.posY + ScriptOffset(dy), false);
}
// x is measured from the scrimmage spot and y from the player's own position.
void MoveToLine(OnFieldObject& p, int dx, int dy) {
  ScriptMove(p, Play().scrimmageX + ScriptOffset(dx), p.posY + ScriptOffset(dy), false);
}
void MoveToSpotRunning(OnFieldObject& p, int dx, int dy) {
  ScriptMove(p, Play().scrimmageX + ScriptOffset(dx), Play().scrimmageY + ScriptOffset(dy), true);
}
void MoveByRunning(OnFieldObject& p, int dx, int dy) {
  ScriptMove(p, p.posX + ScriptOffset(dx), p.posY + ScriptOffset(dy), true);
}
void MoveToLineRunning(OnFieldObject& p, int dx, int dy) {
  ScriptMove(p, Play().scrimmageX + ScriptOffset(dx), p.posY + ScriptOffset(dy), true);
}

// Only lowers the asked-for speed and never resumes the script; every player record starts with it
// at the snap set-up.
void CommandStop(OnFieldObject& p) { p.desiredSpeed = 0; }

void IdleCommand(OnFieldObject& p) { RunBehaviour(p); }

// Never ends by itself; only run now, set while behaviour runs or elsewhere, hands back to the
// script.
void RunBehaviourUntilRunNow(OnFieldObject& p) {
  RunBehaviour(p);
  if (RunNow(p)) ResumePlayScript(p);
}

void WaitTicks(OnFieldObject& p, int ticks) {
  p.waitTicks = static_cast<int16_t>(ticks);
  SetCommand(p, WaitTicksTick);
}

void WaitForBall(OnFieldObject& p) { SetCommand(p, WaitForBallTick); }

void HandOffWhenHolding(OnFieldObject& p, int delay) { BeginHold(p, delay, HandOffHoldTick); }
void LateralWhenHolding(OnFieldObject& p, int delay) { BeginHold(p, delay, LateralHoldTick); }
void FakeWhenHolding(OnFieldObject& p, int delay) { BeginHold(p, delay, FakeHoldTick); }

void ApproachHolderAndKick(OnFieldObject& p) {
  // When no offence record matches, FindRole returns 0 and the approach is built around the ball
  // record.
  const OnFieldObject& holder = Obj(FindRole(kRoleHolder, 0xFF));
  BeginKickApproach(p, holder.posX, holder.posY, HeadingBetweenObjects(p, holder), PlaceKickApproachTick);
}

void ApproachBallAndKick(OnFieldObject& p) {
  const PlayState& s = Play();
  // The kick spot is the scrimmage spot, and the approach is laid out from the heading to the ball
  // carrier.
  BeginKickApproach(p, s.scrimmageX, s.scrimmageY, HeadingToIndex(p, s.ballCarrier), KickOffApproachTick);
}

void GoToLandingPoint(OnFieldObject& p) {
  if (p.speed < kSlowCatcherSpeed) p.backpedalSpeed = kCatcherBackpedalSpeed;
  BeginLegToLanding(p, CatchApproachTick);
}

void GoToLandingPointClaimed(OnFieldObject& p) { BeginLegToLanding(p, ClaimedApproachTick); }

void ChaseBall(OnFieldObject& p) {
  SetPlayingBall(p);
  p.desiredSpeed = p.topSpeed;
  p.exitSpeed = 0;
  AimAtBall(p);
  // The claim is made once here; ChaseBallTick renews it on think ticks.
  UpdateBallClaim(p);
  SetCommand(p, ChaseBallTick);
}

}  // namespace hm
