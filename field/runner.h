// The ball carrier's run: a player becomes a runner before the ball comes
// (the await behaviour) or the moment he holds it, and runs toward the goal
// line his side attacks, bent around opponents by the avoidance steering.
// The option run pitches when a defender closes in.
#pragma once

#include "field/on_field.h"

namespace hm {

inline constexpr Fixed kRunnerNearRadius = 3 * kYard;
inline constexpr Fixed kRunnerAwaitFarRadius = 7 * kYard;
inline constexpr Fixed kRunnerFarRadius = 15 * kYard;
inline constexpr Fixed kOptionFarRadius = 5 * kYard;
inline constexpr Fixed kGoalLineTurn = 50 * kYard;
inline constexpr Fixed kKickOffGoalLineTurn = 52 * kYard;

void BehaviourAwaitBall(OnFieldObject& p);
void BehaviourRunnerStart(OnFieldObject& p);
void BehaviourRunner(OnFieldObject& p);
// Toward the goal line the player's side attacks; a defender on or beyond a
// goal line with the ball not yet returned runs out of his end zone.
void SetRunnerGoalHeading(OnFieldObject& p);
void SetGoalHeadingToTarget(OnFieldObject& p);
void BehaviourOptionRun(OnFieldObject& p);

}  // namespace hm
