/*
 * Moves each player one tick at a time from a desired heading, a desired speed and a target. Step
 * moves the player along his heading, or, after a blocked tick, moves nothing and loses speed.
 * LocomotionTick then turns the heading toward the desired one, changes the speed and turns the
 * body. ApplyPush folds collisions into speed and heading and sets the lean used when he slides
 * off a block. SteerToTarget and SteerOrWait point the desired heading at the target, mark the leg
 * done once it is passed, and keep an arrival tick that TicksToArrive estimates.
 */
#include "field/locomotion.h"

#include <algorithm>
#include <array>

namespace hm {

namespace {

constexpr std::array<Heading, 5> kTurnRates = {32768, 32768, 3272, 3149, 3029};
constexpr std::array<Fixed, 9> kPushFactors = {40960, 45056, 49152, 57344, 65535, 61440, 57344, 53248, 49152};

bool IsHumanSteered(const OnFieldObject& p) { return (p.sideFlags & kSideHumanSteered) != 0; }

}  // namespace

Heading TurnRate(Fixed speed) {
  // The speed is bucketed in steps of 512 and clamped to the table's five entries. For example,
  // speed 1536 gives index 3 and a limit of 3149; any speed of 2048 or more uses the last entry.
  int i = speed >> 9;
  if (i < 0) i = 0;
  if (i > 4) i = 4;
  return kTurnRates[static_cast<size_t>(i)];
}

Fixed SpeedLimit(const OnFieldObject& p) { return std::min(p.desiredSpeed, p.topSpeed); }

void Displace(OnFieldObject& p, Heading heading, Fixed distance) {
  Fixed dx = 0;
  Fixed dy = 0;
  FromPolar(heading, distance, &dx, &dy);
  p.posX += dx;
  p.posY += dy;
}

void Step(OnFieldObject& p) {
  // On a blocked tick there is no movement. The flag is turned into WasStopped so that the next
  // tick knows he has just been stopped. Unless he is sliding, he loses 1280 of speed, but he
  // keeps a floor of 256 while he still wants to move.
  if (p.moveFlags & kMoveStopped) {
    p.moveFlags = static_cast<uint8_t>((p.moveFlags & ~kMoveStopped) | kMoveWasStopped);
    if ((p.moveFlags & kMoveSliding) == 0) {
      p.speed -= kBlockedStepLoss;
      if (p.speed < 257) p.speed = p.desiredSpeed != 0 ? 256 : 0;
    }
    return;
  }
  p.moveFlags &= static_cast<uint8_t>(~(kMoveStopped | kMoveWasStopped));
  Displace(p, p.heading, p.speed);
}

void Brake(OnFieldObject& p) { p.speed = std::max(0, p.speed - kBrakeLoss); }

void TurnTowardDesired(OnFieldObject& p) {
  // After a blocked tick while sliding, the player turns toward the lean heading set by Lean
  // instead of the desired heading.
  const bool slidingStop = (p.moveFlags & (kMoveWasStopped | kMoveSliding)) == (kMoveWasStopped | kMoveSliding);
  const Heading wanted = slidingStop ? p.leanHeading : p.desiredHeading;
  const Heading limit = TurnRate(p.speed);
  const Heading diff = static_cast<Heading>(wanted - p.heading);
  if (AbsAngle(diff) <= limit) {
    p.heading = wanted;
  } else if (diff & 0x8000) {
    p.heading = static_cast<Heading>(p.heading - limit);
  } else {
    p.heading = static_cast<Heading>(p.heading + limit);
  }
}

void Accelerate(OnFieldObject& p) {
  if (p.moveFlags & kMoveStopped) return;
  const Fixed limit = SpeedLimit(p);
  if (p.speed < limit) {
    p.speed = std::min(limit, p.speed + kAcceleration);
  } else {
    // A human-steered player sheds speed three times as fast (767 against 255) once he is over his
    // limit, so he stops more quickly when the stick lets go.
    p.speed = std::max(limit, p.speed - (IsHumanSteered(p) ? kHumanDeceleration : kDeceleration));
  }
}

void TurnFacing(OnFieldObject& p, Heading wanted) {
  Heading d = AbsAngle(static_cast<Heading>(wanted - p.facing));
  const Heading threshold =
      (p.roleCode & kRoleClassMask) == kRoleClassQuarterback ? kPasserBackpedalThreshold : kBackpedalThreshold;
  // This is the backpedal. The player is moving slowly (no faster than backpedalSpeed) and wants
  // to face far from his current body direction, so the body turns to face the opposite way. A
  // quarterback needs a larger angle before he does this.
  if (d > threshold && p.speed != 0 && p.speed <= p.backpedalSpeed) {
    wanted = static_cast<Heading>(wanted + 0x8000);
    d = AbsAngle(static_cast<Heading>(wanted - p.facing));
  }
  if (d <= kFacingTurn) {
    p.facing = wanted;
  } else if (static_cast<Heading>(wanted - p.facing) < 0x8000) {
    p.facing = static_cast<Heading>(p.facing + kFacingTurn);
  } else {
    p.facing = static_cast<Heading>(p.facing - kFacingTurn);
  }
}

void FaceMovement(OnFieldObject& p) {
  if (p.motionFlags & kMotionKeepFacing) return;
  // At slow, nonzero speeds the body keeps its facing. At a standstill or above 4096 it turns
  // toward the heading.
  if (p.speed > 0 && p.speed <= 4096) return;
  TurnFacing(p, p.heading);
}

void LocomotionTick(OnFieldObject& p) {
  if (p.motionFlags & kMotionBrake) {
    Brake(p);
    // While the brake still leaves speed, there is no turning or acceleration on that tick.
    if (p.speed > 0) return;
  }
  TurnTowardDesired(p);
  Accelerate(p);
  FaceMovement(p);
}

void Lean(OnFieldObject& p) {
  if ((p.moveFlags & kMoveStopped) == 0) return;
  if (p.engageFlags & (kEngageSetToBlock | kEngageBlocking | kEngageBlocked)) return;
  if (p.tackleFlags & kTackleMayTackle) return;
  Heading lean = static_cast<Heading>(p.pushHeading + 0x4000);
  // The lean is perpendicular to the push, taken on whichever side lies within a quarter turn of
  // the current heading.
  if (AbsAngle(static_cast<Heading>(lean - p.heading)) > 0x4000) lean = static_cast<Heading>(p.pushHeading + 0xC000);
  p.leanHeading = lean;
  p.moveFlags |= kMoveSliding;
}

int ApplyPush(OnFieldObject& p) {
  // Sliding lasts only one tick unless Lean sets it again. Block contact and tackle contact are
  // each consumed on the call that reports them, and block contact is reported first.
  p.moveFlags &= static_cast<uint8_t>(~kMoveSliding);
  if (p.engageFlags & kEngageBlockContact) {
    p.engageFlags &= static_cast<uint8_t>(~kEngageBlockContact);
    return 2;
  }
  if (p.tackleFlags & kTackleContact) {
    p.tackleFlags &= static_cast<uint8_t>(~kTackleContact);
    return 3;
  }
  const bool hit = (p.tackleFlags & kTackleHit) != 0;
  if (p.pushStrength == 0 && !hit) {
    Lean(p);
    return 0;
  }
  const Fixed push = p.pushStrength;
  p.pushStrength = 0;
  const OnFieldObject& partner = Obj(p.lastContact < kObjectCount ? p.lastContact : 0);
  Fixed px = 0, py = 0, mx = 0, my = 0;
  FromPolar(p.pushHeading, push, &px, &py);
  FromPolar(p.heading, p.speed, &mx, &my);
  Heading h = 0;
  Fixed length = 0;
  ToPolar(px + mx, py + my, &h, &length);
  // The combined push and motion is capped at 7/8 of the faster of the two players. For example,
  // speeds of 4000 and 3200 give a cap of 3500.
  const Fixed cap = static_cast<Fixed>((static_cast<int64_t>(std::max(p.speed, partner.speed)) * 7) / 8);
  p.speed = std::min(length, cap);
  if (p.speed != 0) p.heading = h;
  if (hit) return 1;
  if (p.IsCarrier() || p.speed > partner.speed) {
    Lean(p);
    return 0;
  }
  // The angle between facing and push is rounded to steps of 4096 to pick a resistance factor. For
  // example, an angle of 12288 gives (12288+2048)>>12 = 3, which selects 57344. The index is
  // clamped to the last entry.
  const size_t at = static_cast<size_t>((AbsAngle(static_cast<Heading>(p.facing - p.pushHeading)) + 2048) >> 12);
  if (MulFixed(push, kPushFactors[std::min<size_t>(at, kPushFactors.size() - 1)]) > kOverpowerPush) return 1;
  Lean(p);
  return 0;
}

void SteerToTarget(OnFieldObject& p) {
  const PlayState& s = Play();
  if (s.playTick > p.arrivalTick) {
    p.commandFlags |= kCommandLegOverdue;
  } else {
    p.commandFlags &= static_cast<uint8_t>(~kCommandLegOverdue);
  }
  if (IsHumanSteered(p) || (p.commandFlags & kCommandLegDone)) return;
  ToPolar(p.targetX - p.posX, p.targetY - p.posY, &p.headingToTarget, &p.distanceToTarget);
  // Once the target lies more than a quarter turn off the leg's heading, he has passed it. The leg
  // is then done and his speed snaps to the exit speed.
  if (AbsAngle(static_cast<Heading>(p.headingToTarget - p.legHeading)) < 0x4000) {
    p.desiredHeading = p.headingToTarget;
  } else {
    p.speed = p.desiredSpeed = p.exitSpeed;
    p.commandFlags |= kCommandLegDone;
  }
}

void SteerOrWait(OnFieldObject& p) {
  const PlayState& s = Play();
  const bool recompute = (p.motionFlags & kMotionRecomputeArrival) != 0;
  // He steers fully when his arrival tick has come (unless a recompute is pending) or on his think
  // tick. Otherwise only the overdue flag is kept up.
  if ((!recompute && s.playTick >= p.arrivalTick) || IsThinkTick(p, 7)) {
    SteerToTarget(p);
    return;
  }
  if (s.playTick > p.arrivalTick) {
    p.commandFlags |= kCommandLegOverdue;
  } else {
    p.commandFlags &= static_cast<uint8_t>(~kCommandLegOverdue);
  }
  if (recompute && IsThinkTick(p, 31)) {
    p.arrivalTick = TicksToArrive(p) + s.playTick;
    p.motionFlags &= static_cast<uint8_t>(~kMotionRecomputeArrival);
  }
}

void TimeAndDistance(Fixed startSpeed, Fixed endSpeed, Fixed acceleration, int32_t* ticks, Fixed* distance) {
  // The ticks are the speed change over the acceleration, in whole ticks. The distance is the
  // average speed times the ticks. For example, going from 0 to 4096 at 1024 takes 4 ticks and
  // covers 2048*4 = 8192.
  int32_t t = DivFixed(AbsValue(endSpeed - startSpeed), acceleration) >> 16;
  if (t < 0) t = 0;
  *ticks = t;
  *distance = static_cast<Fixed>((static_cast<int64_t>(startSpeed) + (endSpeed - startSpeed) / 2) * t);
}

int32_t TicksToArrive(const OnFieldObject& p) {
  if (p.desiredSpeed == 0) return 3;
  if (p.distanceToTarget == 0) return 0;
  const Fixed limit = SpeedLimit(p);
  int32_t t = 0;
  Fixed d = 0;
  TimeAndDistance(p.speed, limit, kAcceleration, &t, &d);
  // If the target lies inside the speed-up distance, the speed-up ticks are scaled by the fraction
  // covered. Otherwise the rest is run at the limit. From speed 0 with a limit of 4096: at a
  // distance of 4096 this gives 2 ticks, and at 16384 it gives 4+2 = 6 ticks.
  if (p.distanceToTarget < d) return MulFixed(DivFixed(p.distanceToTarget, d), t << 16) >> 16;
  if (limit <= 0) return t;
  return t + (DivFixed(p.distanceToTarget - d, limit) >> 16);
}

}  // namespace hm
