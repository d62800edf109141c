// The ball on its own: launched by a throw, pitch or kick, it flies with
// gravity (and, for kicks, the wind), bounces with random scatter, and comes
// to rest. Also the pass solution that leads a receiver along his scripted
// route, the bookkeeping of a release and the taking of possession.
#pragma once

#include <cstdint>

#include "field/on_field.h"

namespace hm {

inline constexpr Fixed kGravity = 193;           // 16.16 yards per tick per tick
inline constexpr int32_t kRestTicks = 150;       // a loose ball lying still is dead after this
inline constexpr Fixed kStopBounceSpeed = 256;   // a bounce below this stops the ball
inline constexpr int32_t kReleaseLockout = 15;
inline constexpr Fixed kPredictionMargin = 3 * kYard;

// The flight ticks of a vertical speed: twice the whole ticks to the apex.
int32_t FlightTicksOf(Fixed velZ);

// The four launches; each sets the ball's launch heading, velocity, ground
// speed (desiredSpeed), launchSpeed and legTicks.
void LaunchBall(Heading heading, Fixed velZ, Fixed groundSpeed);
void LaunchBallAtAngle(Heading heading, Heading elevation, Fixed speed);
// elevation strictly between 0 and 0x4000.
void LaunchBallToPoint(Fixed x0, Fixed y0, Fixed x1, Fixed y1, Heading elevation, Fixed maxSpeed);
void LaunchBallToPointFrom(const OnFieldObject& from, Fixed x1, Fixed y1, Heading elevation, Fixed maxSpeed);
// A target out of reach is thrown at 45 degrees and falls short. Returns
// the flight ticks.
int32_t LaunchBallAtSpeed(Fixed x0, Fixed y0, Fixed x1, Fixed y1, Fixed speed);

// The pass solution.
void TraceRoute(const OnFieldObject& receiver);
void PredictPosition(const OnFieldObject& receiver, int32_t t, Fixed* x, Fixed* y);
int32_t LeadPass(const OnFieldObject& thrower, int receiver, Fixed speed, int32_t extraTicks);

void ReleaseBall(OnFieldObject& thrower);
void BallTick();
void BallFlightStep();
void Bounce();
void TakePossession(OnFieldObject& player);

}  // namespace hm
