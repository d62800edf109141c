/*
 * Carries a ball carrier through a chain of behaviours, each installed by the one before. The
 * await behaviour waits until the ball is held. The start behaviour waits out any running play
 * script, then sets speed, heading and radii. The runner behaviour steers on think ticks until the
 * whistle, a change of possession or a ball to chase hands him on. The option run either pitches
 * or falls back to StartRunner.
 */
#include "field/runner.h"

#include "field/ball_claims.h"
#include "field/ball_handling.h"
#include "field/behaviour.h"
#include "field/field_hooks.h"
#include "field/opponent_choice.h"
#include "field/play_script.h"
#include "field/pursuit.h"

namespace hm {

namespace {
bool ScriptRunning(const OnFieldObject& p) { return (p.scriptFlags & kScriptRunning) != 0; }
}  // namespace

void StartRunner(OnFieldObject& p) {
  p.backpedalSpeed = 0;
  EndPlayScript(p);
  StartAwaitBall(p);
}

void StartAwaitBall(OnFieldObject& p) {
  p.nearRadius = kRunnerNearRadius;
  p.farRadius = kRunnerAwaitFarRadius;
  p.behaviourTimer = 0;
  InstallBehaviour(p, BehaviourAwaitBall);
}

void BehaviourAwaitBall(OnFieldObject& p) {
  // Returns each tick until the ball is held; the next behaviour then starts the run at once
  // through the run-now command.
  if ((Play().ballFlags & kBallHeld) == 0) return;
  p.commandFlags |= kCommandRunNow;
  InstallBehaviour(p, BehaviourRunnerStart);
}

void BehaviourRunnerStart(OnFieldObject& p) {
  if (ScriptRunning(p)) {
    if (IsPlayOver()) {
      StartAfterWhistle(p);
    } else if ((p.scriptFlags & kScriptFollowPath) != 0 && IsThinkTick(p, 1)) {
      SetGoalHeadingToTarget(p);
      SteerAroundObstacles(p, p.farMask, 0x1000);
    }
    return;
  }
  EndPlayScript(p);
  p.topSpeed = p.ratedTopSpeed;
  p.targetY = p.posY;
  SetRunnerGoalHeading(p);
  p.desiredSpeed = p.topSpeed;
  p.motionFlags &= static_cast<uint8_t>(~kMotionLegBits);
  p.desiredHeading = p.goalHeading;
  p.farRadius = kRunnerFarRadius;
  InstallBehaviour(p, BehaviourRunner);
}

void BehaviourRunner(OnFieldObject& p) {
  // Checked in this order, so a whistle outranks a turnover and a turnover outranks chasing the
  // ball; steering runs only when none applies, and only on think ticks.
  if (IsPlayOver()) {
    StartAfterWhistle(p);
  } else if (OpponentsHaveBall(p)) {
    StartPursueNow(p);
  } else if (ShouldChaseBall(p)) {
    StartChaseBall(p);
  } else if (IsThinkTick(p, 3)) {
    SteerAroundObstacles(p, p.farMask, 0x2000);
  }
}

void SetRunnerGoalHeading(OnFieldObject& p) {
  p.goalHeading = AttacksTowardMinusX(p) ? 0xC000 : 0x4000;
  const PlayResultBits& r = Play().playResult;
  if (!p.IsDefence() || TestResult(r, kResultReturned)) return;
  // A kickoff turns at 52 yards, with the line itself not counting; other plays turn at 50 yards,
  // the line included. So a defender at exactly 50 yards turns back except on a kickoff.
  const bool beyond = TestResult(r, kResultKickedOff)
                          ? (p.posX < -kKickOffGoalLineTurn || p.posX > kKickOffGoalLineTurn)
                          : (p.posX <= -kGoalLineTurn || p.posX >= kGoalLineTurn);
  if (beyond) p.goalHeading = static_cast<Heading>(p.goalHeading + 0x8000);
}

void SetGoalHeadingToTarget(OnFieldObject& p) { p.goalHeading = p.headingToTarget; }

void StartOptionRun(OnFieldObject& p) {
  p.nearRadius = kRunnerNearRadius;
  p.farRadius = kOptionFarRadius;
  InstallBehaviour(p, BehaviourOptionRun);
}

void BehaviourOptionRun(OnFieldObject& p) {
  if (ScriptRunning(p)) {
    if (IsPlayOver()) StartAfterWhistle(p);
    return;
  }
  // When an opponent is picked, the ball is tossed and the player reacts; otherwise he keeps the
  // ball as a plain runner.
  if (PickFarOpponent(p, PitchPreference, PitchCone) != 0) {
    StartToss(p);
    StartReact(p);
  } else {
    StartRunner(p);
  }
}

}  // namespace hm
