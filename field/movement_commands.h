// Movement commands: what a player does tick by tick between two opcodes of
// his script. A command sits in the player's commandTick slot; the one that
// a script started resumes the script when it is done. Most commands also
// run the player's behaviour every tick so that it can react (or cut the
// command short by setting run now).
#pragma once

#include <cstdint>

#include "field/on_field.h"

namespace hm {

inline constexpr Fixed kKickApproachSpeed = 6144;
inline constexpr Fixed kKickApproachDistance = 2 * kYard;
inline constexpr Fixed kCatchReach = 3 * kYard;
inline constexpr Fixed kCatchLandingReach = 163840;  // 2.5 yd
inline constexpr Fixed kWatchBallDistance = 10 * kYard;
inline constexpr Fixed kSlowCatcherSpeed = 4096;
inline constexpr Fixed kCatcherBackpedalSpeed = 11264;
inline constexpr Fixed kScriptMoveMargin = 3 * kYard;

// Legs.
void BeginLeg(OnFieldObject& p);
void MoveTick(OnFieldObject& p);
void MoveTickRunning(OnFieldObject& p);
void MoveLeg(OnFieldObject& p);
void MoveLegTurnFirst(OnFieldObject& p);
void MoveLegRunning(OnFieldObject& p);

// The moves of the script, dx and dy in quarter-yards for a play toward +x.
void MoveToSpot(OnFieldObject& p, int dx, int dy);
void MoveBy(OnFieldObject& p, int dx, int dy);
void MoveToLine(OnFieldObject& p, int dx, int dy);
void MoveToSpotRunning(OnFieldObject& p, int dx, int dy);
void MoveByRunning(OnFieldObject& p, int dx, int dy);
void MoveToLineRunning(OnFieldObject& p, int dx, int dy);

void CommandStop(OnFieldObject& p);
void IdleCommand(OnFieldObject& p);
void RunBehaviourUntilRunNow(OnFieldObject& p);
void WaitTicks(OnFieldObject& p, int ticks);
void WaitForBall(OnFieldObject& p);

// Hold the ball for `delay` ticks, then hand it off, lateral it or fake.
void HandOffWhenHolding(OnFieldObject& p, int delay);
void LateralWhenHolding(OnFieldObject& p, int delay);
void FakeWhenHolding(OnFieldObject& p, int delay);

void ApproachHolderAndKick(OnFieldObject& p);
void ApproachBallAndKick(OnFieldObject& p);

void GoToLandingPoint(OnFieldObject& p);
void GoToLandingPointClaimed(OnFieldObject& p);
void ChaseBall(OnFieldObject& p);

}  // namespace hm
