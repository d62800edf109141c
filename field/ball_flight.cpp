/*
 * Moves the ball while nobody holds it and prepares each launch. A launch function sets the ball's
 * velocity, ground speed and legTicks. ReleaseBall turns that into the flight state (heading,
 * arrival tick, predicted landing spot) and clears the carrier. BallTick runs every play tick:
 * contacts first, then, if the ball is still loose, BallFlightStep applies velocity, gravity and,
 * for kicks, wind; it calls Bounce below ground and counts a still ball down to rest. LeadPass
 * traces the receiver's script into Field().route and aims at his predicted spot.
 */
#include "field/ball_flight.h"

#include <algorithm>

#include "field/field_hooks.h"
#include "field/field_random.h"
#include "field/movement_commands.h"
#include "field/pair_cache.h"
#include "playbook/script_code.h"

namespace hm {

namespace {

// The ball meets the players it touches in record order, the offence's
// records first. In plain record order the club that holds records 1-11
// reached every ball it touched on the same tick as an opponent first: its
// receivers won the contested catches of its own drives, its defenders
// those of the other club's, and the two clubs did not play the same game.
void ResolveBallContacts() {
  OnFieldObject& b = Ball();
  for (const int base : {OffenseBase(), DefenseBase()}) {
    for (int i = base; i < base + kSidePlayers; ++i) {
      // Bit i of the ball's contactMask marks a touch with record i. PairContact may hand the ball
      // to a player, which is why BallTick checks kBallHeld again before it moves the ball.
      if ((b.contactMask & (1u << i)) != 0) PairContact(b, Obj(i));
    }
  }
}

// Wind acts only while one of these three kick results is set; throws and pitches fly without it.
bool IsKickInFlight() {
  const PlayResultBits& r = Play().playResult;
  return TestResult(r, kResultKickedOff) || TestResult(r, kResultPlaceKick) || TestResult(r, kResultPunt);
}

// Ground velocity and flight time from the launch heading and ground speed.
void FinishLaunch(Heading heading, Fixed velZ, Fixed groundSpeed) {
  OnFieldObject& b = Ball();
  b.desiredHeading = heading;
  b.velZ = velZ;
  b.desiredSpeed = groundSpeed;
  FromPolar(heading, groundSpeed, &b.velX, &b.velY);
  // The flight time comes from the vertical speed alone, so it holds for a ball that lands at the
  // height it left from.
  b.legTicks = FlightTicksOf(velZ);
}

void LaunchFromSpeed(Heading heading, Heading elevation, Fixed v) {
  Play().launchSpeed = v;
  // The vertical speed is v·HeadingX(elevation) and the ground speed is v·(−HeadingY(elevation)).
  // launchSpeed keeps v itself, which Bounce later halves.
  FinishLaunch(heading, MulFixed(v, HeadingX(elevation)), MulFixed(v, -HeadingY(elevation)));
}

// The speed that carries a ball d yards at an elevation whose doubled sine
// is s.
Fixed RangeSpeed(Fixed d, Fixed s) { return SqrtFixed(DivFixed(MulFixed(kGravity, d), s)); }

// The route trace, built on a copy of the receiver.
struct Tracer {
  // The receiver is copied on construction; his scripted moves are replayed on the copy, so the
  // real player is never moved.
  OnFieldObject copy;
  // This refers to the shared route table that PredictPosition reads; each trace overwrites the
  // last one.
  RouteTrace& trace = Field().route;

  bool Full() const { return trace.count >= kRoutePoints; }
  RoutePoint& Last() { return trace.points[static_cast<size_t>(trace.count - 1)]; }
  void Add(Fixed x, Fixed y, int32_t tick) {
    RoutePoint& p = trace.points[static_cast<size_t>(trace.count++)];
    p = RoutePoint{};
    p.x = x;
    p.y = y;
    p.tick = tick;
  }
  void AppendRoutePoint() {
    Last().heading = copy.legHeading;
    Last().speed = copy.desiredSpeed;
    // The finished point takes the leg's heading and speed. The new point is the leg's target,
    // reached arrivalTick − playTick ticks after the previous point, and never earlier than it.
    const int32_t tick = Last().tick + std::max(0, copy.arrivalTick - Play().playTick);
    Add(copy.targetX, copy.targetY, tick);
  }
  void AppendWait(int n) {
    Last().heading = 0;
    Last().speed = 0;
    const RoutePoint at = Last();
    // A wait stays on the same spot, gives the previous point zero speed and lasts n ticks; a
    // negative n adds no ticks.
    Add(at.x, at.y, at.tick + std::max(0, n));
  }
};

}  // namespace

// The division truncates: a velZ of 7952 gives 2·41 = 82 ticks, and any velZ below kGravity gives
// 0.
int32_t FlightTicksOf(Fixed velZ) { return 2 * (velZ / kGravity); }

void LaunchBall(Heading heading, Fixed velZ, Fixed groundSpeed) {
  // launchSpeed is the length of the whole velocity, including the vertical part.
  Play().launchSpeed = SqrtFixed(MulFixed(velZ, velZ) + MulFixed(groundSpeed, groundSpeed));
  FinishLaunch(heading, velZ, groundSpeed);
}

void LaunchBallAtAngle(Heading heading, Heading elevation, Fixed speed) { LaunchFromSpeed(heading, elevation, speed); }

void LaunchBallToPoint(Fixed x0, Fixed y0, Fixed x1, Fixed y1, Heading elevation, Fixed maxSpeed) {
  Heading heading = 0;
  Fixed d = 0;
  ToPolar(x1 - x0, y1 - y0, &heading, &d);
  // The range formula d = v²·sin(2·elevation)/g is solved for v. With kYard 0x10000, 10 yards at
  // elevation 0x2000 (doubled sine 65536) give sqrt(193·10) ≈ 11246, about 0.17 yd per tick. The
  // cap at maxSpeed makes a target that needs more fall short.
  const Fixed v = std::min(RangeSpeed(d, HeadingX(static_cast<Heading>(2 * elevation))), maxSpeed);
  LaunchFromSpeed(heading, elevation, v);
}

void LaunchBallToPointFrom(const OnFieldObject& from, Fixed x1, Fixed y1, Heading elevation, Fixed maxSpeed) {
  LaunchBallToPoint(from.posX, from.posY, x1, y1, elevation, maxSpeed);
}

int32_t LaunchBallAtSpeed(Fixed x0, Fixed y0, Fixed x1, Fixed y1, Fixed speed) {
  PlayState& s = Play();
  Heading heading = 0;
  Fixed d = 0;
  ToPolar(x1 - x0, y1 - y0, &heading, &d);
  // This is the lowest elevation that reaches d at this speed: half the angle whose sine is
  // g·d/speed². It is also kept in launchElevation.
  s.launchElevation = static_cast<Heading>(AsinAngle(DivFixed(MulFixed(kGravity, d), MulFixed(speed, speed))) / 2);
  const Fixed sine = HeadingX(static_cast<Heading>(2 * s.launchElevation));
  // A d of 0 gives elevation 0 and sine 0. The ball then goes at full speed with no vertical
  // speed, so legTicks is 0.
  const Fixed v = sine == 0 ? speed : std::min(RangeSpeed(d, sine), speed);
  LaunchFromSpeed(heading, s.launchElevation, v);
  return Ball().legTicks;
}

void TraceRoute(const OnFieldObject& receiver) {
  // Without a running script nothing is traced, and PredictPosition uses speed and heading
  // instead.
  if ((receiver.scriptFlags & kScriptRunning) == 0 || receiver.script == nullptr) return;
  Tracer t{receiver};
  t.trace = RouteTrace{};
  // The first point is the receiver's spot, timed at the end of his waitTicks; the leg he is
  // running now follows it.
  t.Add(receiver.posX, receiver.posY, std::max<int32_t>(0, receiver.waitTicks));
  t.AppendRoutePoint();
  OnFieldObject& c = t.copy;
  int at = c.scriptCursor;
  // The walk stops at the end byte, at the end of the script's bytes and
  // once the table is full (the prediction keeps its last point beyond).
  while (at < kScriptBytes && !t.Full()) {
    const uint8_t op = c.script[at];
    if (op == kScriptEndByte) break;
    const bool move = (op >= 21 && op <= 23) || (op >= 25 && op <= 27);
    if (move) {
      if (at + 2 >= kScriptBytes) break;
      const int dx = static_cast<int8_t>(c.script[at + 1]);
      const int dy = static_cast<int8_t>(c.script[at + 2]);
      // Each leg starts at the previous leg's target, so the copy is placed there before the move
      // computes its new target and arrival.
      c.posX = c.targetX;
      c.posY = c.targetY;
      switch (op) {
        case 21: MoveToSpot(c, dx, dy); break;
        case 22: MoveBy(c, dx, dy); break;
        case 23: MoveToLine(c, dx, dy); break;
        case 25: MoveToSpotRunning(c, dx, dy); break;
        case 26: MoveByRunning(c, dx, dy); break;
        default: MoveToLineRunning(c, dx, dy); break;
      }
      t.AppendRoutePoint();
      at += 3;
    } else if (op == 20 || (op >= 76 && op <= 80)) {
      if (at + 1 >= kScriptBytes) break;
      t.AppendWait(static_cast<int8_t>(c.script[at + 1]));
      at += 2;
    } else if (op == 4) {
      at += 3;
    } else {
      ++at;
    }
  }
}

void PredictPosition(const OnFieldObject& receiver, int32_t t, Fixed* x, Fixed* y) {
  const RouteTrace& trace = Field().route;
  Fixed dx = 0;
  Fixed dy = 0;
  if ((receiver.scriptFlags & kScriptRunning) == 0 || trace.count == 0) {
    // The speed is weighted two to one toward the present speed, each part capped at topSpeed. For
    // example, speed 6000, desired 9000 and top 8000 give (12000 + 8000)/3 = 6666 per tick.
    const Fixed v = (2 * std::min(receiver.speed, receiver.topSpeed) + std::min(receiver.desiredSpeed, receiver.topSpeed)) / 3;
    FromPolar(receiver.heading, v * t, &dx, &dy);
    *x = receiver.posX + dx;
    *y = receiver.posY + dy;
  } else {
    int i = trace.count - 1;
    // This picks the first point whose successor is reached at or after t. A t beyond the whole
    // trace uses the last point, with no extrapolation.
    for (int k = 0; k + 1 < trace.count; ++k) {
      if (trace.points[static_cast<size_t>(k + 1)].tick >= t) {
        i = k;
        break;
      }
    }
    const RoutePoint& p = trace.points[static_cast<size_t>(i)];
    if (i < trace.count - 1) {
      // A t before the point's tick counts as 0, so the prediction stays on the point.
      FromPolar(p.heading, std::min(p.speed, receiver.topSpeed) * std::max(0, t - p.tick), &dx, &dy);
    }
    *x = p.x + dx;
    *y = p.y + dy;
  }
  ClampToField(x, y, kPredictionMargin);
}

int32_t LeadPass(const OnFieldObject& thrower, int receiver, Fixed speed, int32_t extraTicks) {
  const OnFieldObject& r = Obj(receiver);
  const int32_t e = extraTicks;
  TraceRoute(r);
  Fixed px = 0;
  Fixed py = 0;
  // Four launches refine the aim. The second aims at the receiver's spot after t1 + extraTicks;
  // the third and fourth aim at the mean of the two latest flight times plus extraTicks. Each
  // launch overwrites the ball's, so only the last one stays, and its flight ticks are returned.
  const int32_t t1 = LaunchBallAtSpeed(thrower.posX, thrower.posY, r.posX, r.posY, speed);
  PredictPosition(r, t1 + e, &px, &py);
  const int32_t t2 = LaunchBallAtSpeed(thrower.posX, thrower.posY, px, py, speed);
  PredictPosition(r, (t1 + t2 + 2 * e) / 2, &px, &py);
  const int32_t t3 = LaunchBallAtSpeed(thrower.posX, thrower.posY, px, py, speed);
  PredictPosition(r, (t3 + t2 + 2 * e) / 2, &px, &py);
  return LaunchBallAtSpeed(thrower.posX, thrower.posY, px, py, speed);
}

void ReleaseBall(OnFieldObject& thrower) {
  PlayState& s = Play();
  OnFieldObject& b = Ball();
  s.flightTicks = 0;
  // −1 means the rest countdown is stopped; BallFlightStep and Bounce start it at kRestTicks.
  s.deadBallCountdown = -1;
  s.ballGrounded = 0;
  s.ballFlags &= static_cast<uint8_t>(~(kBallHeld | kBallTouched));
  thrower.sideFlags &= static_cast<uint8_t>(~kSideCarrier);
  s.ballCarrier = 0;
  b.facing = b.heading = b.desiredHeading;
  b.speed = b.desiredSpeed;
  RefreshBallPairs();
  // Bit 0 is the thrower's contact with the ball. Clearing it and setting the lockout keep him
  // from touching the ball right after he lets it go.
  thrower.contactMask &= ~1u;
  b.contactMask = 0;
  thrower.ballLockout = kReleaseLockout;
  b.arrivalTick = s.playTick + b.legTicks;
  Fixed wx = 0;
  Fixed wy = 0;
  if (IsKickInFlight()) {
    // Wind is added to the velocity on every flight tick, so the landing spot gains about
    // wind·legTicks²/2, half of the velocity it adds in total.
    wx = s.windX * b.legTicks / 2;
    wy = s.windY * b.legTicks / 2;
  }
  b.targetX = (b.velX + wx) * b.legTicks + b.posX;
  b.targetY = (b.velY + wy) * b.legTicks + b.posY;
  // The landing tick and spot have changed, so both sides' claims are dropped and made again.
  ClearBallClaims();
}

void BallTick() {
  if ((Play().ballFlags & kBallHeld) == 0) {
    ResolveBallContacts();
    if ((Play().ballFlags & kBallHeld) == 0) BallFlightStep();
  }
  TrackBall();
}

void BallFlightStep() {
  PlayState& s = Play();
  OnFieldObject& b = Ball();
  ++s.flightTicks;
  const bool moving = b.posZ != 0 || b.velZ != 0;
  if (moving) {
    b.posX += b.velX;
    b.posY += b.velY;
    b.posZ += b.velZ;
    if (IsKickInFlight()) {
      b.velX += s.windX;
      b.velY += s.windY;
    }
    const Fixed old = b.velZ;
    b.velZ -= kGravity;
    // A change of sign in velZ across this step marks the apex.
    if (old != 0 && b.velZ != 0 && (old < 0) != (b.velZ < 0)) PassApexHandOver();
  }
  if (b.posZ < 0) {
    Bounce();
    return;
  }
  // A loose ball lying still counts down to rest on every tick, not only on
  // the bounces that find it without speed.
  if (!moving && b.posZ == 0 && b.velZ == 0) {
    if (s.deadBallCountdown < 0) {
      // The count runs down from kRestTicks. BallAtRest is called once, when it reaches 0; after
      // that it stays 0 and the check no longer fires.
      s.deadBallCountdown = kRestTicks;
    } else if (s.deadBallCountdown > 0 && --s.deadBallCountdown == 0) {
      BallAtRest();
    }
  }
}

void Bounce() {
  PlayState& s = Play();
  OnFieldObject& b = Ball();
  // Only the first bounce drops the claims, marks the ball grounded and clears bit 0 of playKind;
  // later bounces only lose speed.
  if ((s.ballFlags & kBallBounced) == 0) {
    s.ballFlags |= kBallBounced;
    ClearBallClaims();
    s.ballGrounded = 1;
    if (TestResult(s.playResult, kResultBallInPlay)) s.playKind &= static_cast<uint8_t>(~1u);
  }
  BallLanded();
  s.passTarget = 0;
  b.posZ = 0;
  // Each bounce halves the speed. From 3000 it goes to 1500, 750, 375 and then 187, which is below
  // kStopBounceSpeed, so the fourth bounce stops the ball.
  s.launchSpeed /= 2;
  if (s.launchSpeed < kStopBounceSpeed) {
    s.launchSpeed = 0;
  } else {
    // The heading gets a random turn of FieldRandom(8192) − 4096. A ball falling faster than its
    // ground speed also turns round when the seed passes 0xC000. It rises again at an elevation of
    // 1024 plus FieldRandom(7168).
    b.desiredHeading = static_cast<Heading>(b.desiredHeading + FieldRandom(8192) - 4096);
    if (-b.velZ > b.desiredSpeed && NextFieldSeed() > 0xC000) b.desiredHeading = static_cast<Heading>(b.desiredHeading + 0x8000);
    LaunchBallAtAngle(b.desiredHeading, static_cast<Heading>(1024 + FieldRandom(7168)), s.launchSpeed);
  }
  if (s.launchSpeed == 0) {
    b.speed = b.desiredSpeed = 0;
    b.velX = b.velY = b.velZ = 0;
    if (s.deadBallCountdown < 0) {
      s.deadBallCountdown = kRestTicks;
    } else if (s.deadBallCountdown > 0 && --s.deadBallCountdown == 0) {
      BallAtRest();
    }
  }
}

void TakePossession(OnFieldObject& player) {
  PlayState& s = Play();
  const OnFieldObject& b = Ball();
  // burstTicks is raised to at least 1 and never lowered here.
  if (player.burstTicks == 0) player.burstTicks = 1;
  if (!TestResult(s.playResult, kResultTry)) s.clockStopFlag = 0;
  s.progressX = b.posX;
  s.progressY = b.posY;
  s.passTarget = 0;
  ClearBallClaims();
  s.ballCarrier = s.lastCarrier = player.index;
  s.ballFlags |= kBallHeld;
  s.playResult.Set(kResultBallTaken.byte, kResultBallTaken.bit);
  if (s.offensePlay >= 60 && (s.ballFlags & kBallDead) == 0 &&
      RoleReceiverNumber(player.roleCode) == s.receiverCursor + 1) {
    // When the catcher's receiver number is receiverCursor + 1, the highlight goes to entry 1 if
    // the cursor was 0 and to entry 0 otherwise.
    SetHighlightedReceiver(s.receiverCursor != 0 ? 0 : 1);
  }
  // Bit 0 of playKind survives only when bit 1 is set and the taker's role is 0 or has 0x80 in its
  // top three bits.
  const bool kickersKeep = (s.playKind & 2) != 0 && (player.roleCode == 0 || (player.roleCode & 0xE0) == 0x80);
  if (!kickersKeep) s.playKind &= static_cast<uint8_t>(~1u);
  player.sideFlags |= kSideCarrier;
  player.contactMask &= ~1u;
  const bool snap = s.playTick == 0 && player.roleCode == 0;
  // A controller takes over only if the ball was not just snapped (tick 0, role 0), the taker is
  // not already human and bit 0 of playKind is clear. The first controller set to the taker's side
  // gets him.
  if (snap || player.IsHuman() || (s.playKind & 1) != 0) return;
  const uint8_t side = player.IsSecondSide() ? 2 : 1;
  for (int c = 0; c < kControllerCount; ++c) {
    if (s.controllerSide[static_cast<size_t>(c)] == side) {
      TakeOverPlayer(player, c);
      return;
    }
  }
}

}  // namespace hm
