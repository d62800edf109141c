#include "field/kick_behaviours.h"

#include <cstdlib>

#include "field/ball_handling.h"
#include "field/behaviour.h"
#include "field/blocking.h"
#include "field/field_hooks.h"
#include "field/fixed_math.h"
#include "field/movement_commands.h"
#include "field/pair_cache.h"
#include "field/play_script.h"
#include "field/pursuit.h"

namespace hm {

namespace {

void SetRunNow(OnFieldObject& p) { p.commandFlags |= kCommandRunNow; }
void ClearRunNow(OnFieldObject& p) { p.commandFlags &= static_cast<uint8_t>(~kCommandRunNow); }
bool LegDone(const OnFieldObject& p) { return (p.commandFlags & kCommandLegDone) != 0; }

// The first two checks of every coverage behaviour; true when one fired.
bool CoverageReactions(OnFieldObject& p) {
  if (IsPlayOver()) {
    StartAfterWhistle(p);
    return true;
  }
  if (ShouldRunWithBall(p)) {
    StartRunner(p);
    return true;
  }
  return false;
}

// The kick is live and loose or with the receivers, and within reach of p
// once the coverage has had time to get down the field.
bool BallNear(const OnFieldObject& p) {
  const PlayState& s = Play();
  if (!TestResult(s.playResult, kResultBallInPlay)) return false;
  const bool held = (s.ballFlags & kBallHeld) != 0;
  if (held && (!IsPlayerIndex(s.ballCarrier) || !Obj(s.ballCarrier).IsDefence())) return false;
  const OnFieldObject& ball = Obj(kBallIndex);
  const Fixed bx = held ? Obj(s.ballCarrier).posX : s.ballGrounded ? ball.posX : ball.targetX;
  return std::abs(bx - p.posX) < kCoverNearBall && s.playTick > kCoverReleaseTick;
}

}  // namespace

void StartPunter(OnFieldObject& p) {
  InstallBehaviour(p, BehaviourPunterStep);
  p.scriptFlags |= kScriptFollowPath;
  YieldPlayScript(p);
}

void BehaviourPunterStep(OnFieldObject& p) {
  p.desiredHeading = Play().playDirection == 1 ? 0xC000 : 0x4000;
  if (!p.IsCarrier()) return;
  p.targetX = p.posX + DirectionSign() * kPunterStep;
  p.targetY = p.posY;
  p.desiredSpeed = p.exitSpeed = kPunterStepSpeed;
  MoveLegRunning(p);
  InstallBehaviour(p, BehaviourPunterKick);
}

void BehaviourPunterKick(OnFieldObject& p) {
  if (!LegDone(p)) return;
  StartPunt(p);
  StartPursueNow(p);
}

void StartKickCoverage(OnFieldObject& p) { InstallBehaviour(p, BehaviourCoverRelease); }

void BehaviourCoverRelease(OnFieldObject& p) {
  if (CoverageReactions(p)) return;
  if (BallNear(p)) {
    SetRunNow(p);
    SetPlayingBall(p);
  }
  if ((p.scriptFlags & kScriptRunning) != 0) return;
  // On from where the script left him, straight down the field.
  p.desiredSpeed = p.topSpeed;
  p.targetY = p.posY;
  p.targetX += DirectionSign() * kCoverDownfieldRun;
  MoveLeg(p);
  ClearRunNow(p);
  InstallBehaviour(p, BehaviourCoverDownfield);
}

void BehaviourCoverDownfield(OnFieldObject& p) {
  if (CoverageReactions(p)) return;
  if (BallNear(p)) {
    SetPlayingBall(p);
    p.commandFlags |= kCommandLegDone;
  }
  if (LegDone(p)) InstallBehaviour(p, BehaviourCoverKick);
}

void BehaviourCoverKick(OnFieldObject& p) {
  if (CoverageReactions(p)) return;
  if (OpponentsHaveBall(p)) {
    StartPursueNow(p);
    return;
  }
  if (OwnSideHasBall(p)) {
    StartEscort(p);
    return;
  }
  if (!IsThinkTick(p, 7)) return;
  const PlayState& s = Play();
  const OnFieldObject& ball = Obj(kBallIndex);
  Fixed d = 0;
  if (s.ballGrounded) {
    p.desiredHeading = PairHeading(p.index, kBallIndex);
    d = PairDistance(p.index, kBallIndex);
  } else {
    p.desiredHeading = HeadingToPoint(p, ball.targetX, ball.targetY);
    d = ApproxDistance(ball.targetX - p.posX, ball.targetY - p.posY);
  }
  // A kick-off's coverage closes in and waits for the return; a punt's runs
  // through.
  p.desiredSpeed = (TestResult(s.playResult, kResultKickersAdvance) || d > kCoverStandOff) ? p.topSpeed : 0;
}

void StartReturnTeam(OnFieldObject& p) { InstallBehaviour(p, BehaviourReturnWaitKick); }

void StartReturnTeamHold(OnFieldObject& p) {
  InstallBehaviour(p, BehaviourReturnTeam);
  SetRunNow(p);
}

void BehaviourReturnWaitKick(OnFieldObject& p) {
  const PlayState& s = Play();
  if (!TestResult(s.playResult, kResultBallInPlay)) return;
  // The front line stays to block a hard kick; everyone else goes under it
  // and the ball claims decide who fields it.
  if (s.launchSpeed >= kHardKickSpeed && std::abs(p.posX - s.scrimmageX) <= kFrontLineDepth) {
    StartReturnTeamHold(p);
    return;
  }
  GoToLandingPointClaimed(p);
  InstallBehaviour(p, BehaviourReturnTeam);
}

void BehaviourReturnTeam(OnFieldObject& p) {
  if (CheckOffenceReactions(p)) return;
  p.backpedalSpeed = 0;
  if ((p.scriptFlags & kScriptRunning) == 0) StartEscort(p);
}

void StartPuntReturnTeam(OnFieldObject& p) {
  p.scriptFlags |= kScriptFollowPath;
  InstallBehaviour(p, BehaviourPuntReturnWait);
}

void StartPuntReturnHold(OnFieldObject& p) {
  InstallBehaviour(p, BehaviourPuntReturnTeam);
  SetRunNow(p);
}

void BehaviourPuntReturnWait(OnFieldObject& p) {
  if ((Play().ballFlags & kBallDead) != 0) {
    // Takes over on the next tick.
    InstallBehaviour(p, StartPuntReturnHold);
    return;
  }
  if (!TestResult(Play().playResult, kResultPunt)) return;
  GoToLandingPointClaimed(p);
  InstallBehaviour(p, BehaviourPuntReturnTeam);
}

void BehaviourPuntReturnTeam(OnFieldObject& p) {
  if (CheckOffenceReactions(p)) return;
  if ((p.scriptFlags & kScriptRunning) == 0) StartEscort(p);
}

}  // namespace hm
