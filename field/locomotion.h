// How players move: commands and behaviours only set a desired heading, a
// desired speed and a target; each tick the player steps along his heading,
// turns toward the desired heading at a rate his speed allows, speeds up or
// slows down, and turns his body. Steering toward a target, its arrival
// rules and the estimate of how long a leg takes live here too.
#pragma once

#include <cstdint>

#include "field/on_field.h"

namespace hm {

inline constexpr Fixed kAcceleration = 1024;
inline constexpr Fixed kDeceleration = 255;
inline constexpr Fixed kHumanDeceleration = 767;
inline constexpr Fixed kBrakeLoss = 768;
inline constexpr Fixed kBlockedStepLoss = 1280;
inline constexpr Heading kFacingTurn = 0x1000;
inline constexpr Heading kBackpedalThreshold = 24320;
inline constexpr Heading kPasserBackpedalThreshold = 30720;
inline constexpr Fixed kOverpowerPush = 5120;

// The turn limit per tick at a speed.
Heading TurnRate(Fixed speed);

void Step(OnFieldObject& p);
void LocomotionTick(OnFieldObject& p);
void TurnTowardDesired(OnFieldObject& p);
void Accelerate(OnFieldObject& p);
void Brake(OnFieldObject& p);
void FaceMovement(OnFieldObject& p);
void TurnFacing(OnFieldObject& p, Heading wanted);
Fixed SpeedLimit(const OnFieldObject& p);
void Displace(OnFieldObject& p, Heading heading, Fixed distance);

// 0 nothing, 1 overpowered (a fall), 2 block contact, 3 tackle contact.
int ApplyPush(OnFieldObject& p);
void Lean(OnFieldObject& p);

void SteerToTarget(OnFieldObject& p);
void SteerOrWait(OnFieldObject& p);

void TimeAndDistance(Fixed startSpeed, Fixed endSpeed, Fixed acceleration, int32_t* ticks, Fixed* distance);
int32_t TicksToArrive(const OnFieldObject& p);

}  // namespace hm
