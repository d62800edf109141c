// Choosing an opponent inside a cone around the assignment heading, and
// steering around the players of a mask while keeping a goal heading. Both
// work from the pair cache and the proximity masks alone.
#pragma once

#include <cstdint>

#include "field/on_field.h"

namespace hm {

inline constexpr Heading kEarlyCone = 0x2800;  // before tick 90
inline constexpr Heading kLateCone = 0x5000;
inline constexpr int32_t kLateConeTick = 90;
inline constexpr int32_t kNoConeScore = 0x7FFFFFFF;
inline constexpr Fixed kSidelineTurnLimit = 1419920;  // 5 yd inside a sideline

// The best opponent in the mask (the other side's players only; the
// preference, a mask of slots 0-10, narrows it when it leaves anybody), made
// the player's target and claimed when free; 0 when there is none. A cone of
// 0 is the default cone.
int PickOpponent(OnFieldObject& p, uint32_t mask, uint32_t preference, int cone);
int PickNearOpponent(OnFieldObject& p, uint32_t preference, int cone);
int PickFarOpponent(OnFieldObject& p, uint32_t preference, int cone);
int PickInCone(const OnFieldObject& p, uint32_t mask, int cone);
// 16 x the angle off the centre plus 2 x the distance (halved for a human);
// kNoConeScore when the candidate is outside the cone or being blocked.
int32_t ScoreConeCandidate(const OnFieldObject& p, const OnFieldObject& c, Heading centre, int cone);

// What the steering gathers about the obstacles: the nearest weighted
// distance on each side of the goal heading and the occupied sectors.
struct ObstacleScan {
  Fixed negMin = 100 * kYard;
  Fixed posMin = 100 * kYard;
  uint32_t sectors = 0;
};
void SteerAroundObstacles(OnFieldObject& p, uint32_t mask, Heading step);
void GatherObstacle(const OnFieldObject& p, const OnFieldObject& o, ObstacleScan& scan);
// True (and the goal heading kept) when the heading would take a player
// within 5 yd of a sideline further toward it.
bool RefuseTurnNearSideline(OnFieldObject& p, Heading h);
bool RefuseTurnHigh(OnFieldObject& p, Heading h);
bool RefuseTurnLow(OnFieldObject& p, Heading h);

}  // namespace hm
