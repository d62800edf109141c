/*
 * Works out where a chaser should run to meet a moving player, and drives the pursue, contain and
 * spy behaviours with that estimate. ProjectPosition extends a player's path along his heading.
 * The meeting predictions estimate the ticks the chaser needs at top speed and then refine the
 * spot by projecting again. BehaviourPursue re-aims only on a tick when the pair cache entry for
 * chaser and carrier was refreshed during that same tick; it then starts a running leg and updates
 * the ball claim. Contain and spy hand over to pursuit once their own conditions end.
 */
#include "field/pursuit.h"

#include <algorithm>
#include <cstdlib>

#include "field/ball_claims.h"
#include "field/behaviour.h"
#include "field/fixed_math.h"
#include "field/movement_commands.h"
#include "field/pair_cache.h"

namespace hm {

namespace {

// Whole ticks for p to cover a distance at his top speed; a player who
// cannot move needs none (no division by zero).
int32_t TicksToCover(const OnFieldObject& p, Fixed distance) {
  return p.topSpeed > 0 ? distance / p.topSpeed : 0;
}

Fixed DistanceTo(const OnFieldObject& p, const FieldPoint& at) { return ApproxDistance(at.x - p.posX, at.y - p.posY); }

// The three refinements of the meeting point from a first estimate.
FieldPoint RefineMeeting(const OnFieldObject& p, const OnFieldObject& o, int32_t t1) {
  // Worked example: a target 20 ticks away gives t1 = 20. If p1 is 24 ticks away, then t2 = 24, p2
  // is the spot after 22 ticks, and the result is projected by the mean of t2 and t3.
  const FieldPoint p1 = ProjectPosition(o, t1);
  const int32_t t2 = TicksToCover(p, DistanceTo(p, p1));
  const FieldPoint p2 = ProjectPosition(o, (t1 + t2) / 2);
  const int32_t t3 = TicksToCover(p, DistanceTo(p, p2));
  return ProjectPosition(o, (t2 + t3) / 2);
}

bool InLeadBand(Heading a) { return a >= 0x2000 && a <= 0x6000; }

int CarrierIndex() {
  const int c = Play().ballCarrier;
  // When no player carries the ball, the ball itself is chased.
  return IsPlayerIndex(c) ? c : kBallIndex;
}

void StartLeg(OnFieldObject& p, ObjectFn leg) {
  // The leg runs once right away, and then run-now is cleared, which also stops any script loop
  // that is running for p.
  leg(p);
  p.commandFlags &= static_cast<uint8_t>(~kCommandRunNow);
}

}  // namespace

FieldPoint ProjectPosition(const OnFieldObject& o, int32_t t) {
  // Worked example: a speed of 0 with a top speed of 3 projects at (0 + 3) / 3 = 1 per tick.
  const Fixed v = std::min(o.speed, o.topSpeed);
  const Fixed s = (2 * v + o.topSpeed) / 3;
  Fixed dx = 0, dy = 0;
  FromPolar(o.heading, t * s, &dx, &dy);
  return {o.posX + dx, o.posY + dy};
}

FieldPoint PredictMeetingPoint(const OnFieldObject& p, const OnFieldObject& o) {
  Heading h = 0;
  Fixed d = 0;
  PairHeadingDistance(p.index, o.index, &h, &d);
  const Heading rel = AbsAngle(static_cast<Heading>(h - o.desiredHeading));
  // A near target is met where it stands: always when under 2 yards away, and when under 4 yards
  // away only if the angle from its desired heading lies outside the lead band.
  if (d < kMeetCloseRange || (d < kMeetAlongRange && !InLeadBand(rel))) return {o.posX, o.posY};
  return RefineMeeting(p, o, TicksToCover(p, d));
}

FieldPoint PredictCarrierMeeting(const OnFieldObject& p, const OnFieldObject& c) {
  Heading h = 0;
  Fixed d = 0;
  PairHeadingDistance(p.index, c.index, &h, &d);
  // Inside the lead band, the general prediction with its close-range shortcuts is used; otherwise
  // refinement starts directly from the distance.
  if (InLeadBand(AbsAngle(h))) return PredictMeetingPoint(p, c);
  return RefineMeeting(p, c, TicksToCover(p, d));
}

void RunToMeetingPoint(OnFieldObject& p, const OnFieldObject& o) {
  p.desiredSpeed = p.topSpeed;
  FieldPoint at = PredictMeetingPoint(p, o);
  ClampToField(&at.x, &at.y, kPursuitFieldMargin);
  p.targetX = at.x;
  p.targetY = at.y;
  StartLeg(p, MoveLegRunning);
}

void StartPursue(OnFieldObject& p) {
  p.backpedalSpeed = 0;
  InstallBehaviour(p, BehaviourPursueStart);
}

void StartPursueNow(OnFieldObject& p) {
  p.scriptFlags &= static_cast<uint8_t>(~kScriptRunning);
  StartPursue(p);
}

void BehaviourPursueStart(OnFieldObject& p) {
  // The chase waits while a defence reaction takes over or the script still runs.
  if (CheckDefenceReactions(p)) return;
  if ((p.scriptFlags & kScriptRunning) != 0) return;
  const int c = CarrierIndex();
  p.assignTarget = static_cast<uint8_t>(c);
  InstallBehaviour(p, BehaviourPursue);
  // Recording the current tick as the pair's last refresh lets the BehaviourPursue call below aim
  // at once.
  SetPairLastRefresh(p, Obj(c), Play().playTick & 0xFF);
  BehaviourPursue(p);
}

void BehaviourPursue(OnFieldObject& p) {
  const PlayState& s = Play();
  // Once the ball is no longer in play, the chaser only turns to face the carrier.
  if (!TestResult(s.playResult, kResultBallInPlay)) {
    BehaviourFaceCarrier(p);
    return;
  }
  // May-tackle is cleared first and set again only on a tick that re-aims the chase, so every
  // early return leaves the player unable to tackle.
  p.tackleFlags &= static_cast<uint8_t>(~kTackleMayTackle);
  if (CheckDefenceReactions(p)) return;
  if ((p.engageFlags & kEngageBlocked) != 0) return;
  const OnFieldObject& carrier = Obj(CarrierIndex());
  // Only the low byte of playTick is compared, so the test repeats every 256 ticks.
  if (PairLastRefresh(p, carrier) != (s.playTick & 0xFF)) return;
  p.tackleFlags |= kTackleMayTackle;
  const bool held = (s.ballFlags & kBallHeld) != 0;
  // A place kick in flight that is neither held nor touched makes the chaser stand still.
  const bool kickFlying = TestResult(s.playResult, kResultPlaceKick) && !held && (s.ballFlags & kBallTouched) == 0;
  p.desiredSpeed = kickFlying ? 0 : p.topSpeed;
  p.exitSpeed = p.desiredSpeed;
  const OnFieldObject& ball = Obj(kBallIndex);
  FieldPoint aim;
  if (held) {
    aim = PredictCarrierMeeting(p, carrier);
  } else if ((s.ballFlags & kBallBounced) != 0) {
    aim = {ball.posX, ball.posY};
  } else {
    aim = {ball.targetX, ball.targetY};
    if (DistanceTo(p, aim) < kLandingStandOff) p.desiredSpeed = 0;
  }
  ClampToField(&aim.x, &aim.y, kPursuitFieldMargin);
  p.targetX = aim.x;
  p.targetY = aim.y;
  StartLeg(p, MoveLegRunning);
  UpdateBallClaim(p);
}

void StartContain(OnFieldObject& p) {
  p.scriptFlags &= static_cast<uint8_t>(~kScriptRunning);
  p.backpedalSpeed = 0;
  InstallBehaviour(p, BehaviourContain);
}

void BehaviourContain(OnFieldObject& p) {
  const PlayState& s = Play();
  const OnFieldObject& c = Obj(CarrierIndex());
  if (TestResult(s.playResult, kResultCrossedLine)) {
    StartPursueNow(p);
    return;
  }
  const Fixed cy = c.posY - s.scrimmageY;
  const Fixed py = p.posY - s.scrimmageY;
  // When both players are more than 5 yards from the scrimmage y and on the same side of y = 0,
  // containing gives way to pursuit.
  if (std::abs(cy) > kContainWidth && std::abs(py) > kContainWidth && (p.posY < 0) == (c.posY < 0)) {
    StartPursueNow(p);
    return;
  }
  if (CheckDefenceReactions(p)) return;
  if ((p.engageFlags & kEngageBlocked) != 0) return;
  if (!IsThinkTick(p, 7)) return;
  // Level with the carrier within 2 yards and facing at least 0x2800 away from his heading, the
  // container stops. Otherwise he runs toward the carrier's target y, and targetX keeps its
  // earlier value.
  if (std::abs(p.posY - c.posY) <= kContainLevel &&
      AbsAngle(static_cast<Heading>(c.desiredHeading - p.desiredHeading)) >= 0x2800) {
    p.desiredSpeed = 0;
    return;
  }
  p.desiredSpeed = p.topSpeed;
  p.targetY = c.targetY;
  StartLeg(p, MoveLeg);
}

void StartSpy(OnFieldObject& p) { InstallBehaviour(p, BehaviourSpyStart); }

void BehaviourSpyStart(OnFieldObject& p) {
  // The spy waits 15 ticks, and an offence play number of 60 or more turns him straight into a
  // pursuer.
  if (Play().playTick <= kSpyWaitTicks) return;
  if (Play().offensePlay >= 60) {
    StartPursue(p);
  } else {
    InstallBehaviour(p, BehaviourSpy);
  }
}

void BehaviourSpy(OnFieldObject& p) {
  if (CheckDefenceReactions(p)) return;
  // The spy starts chasing once the carrier is within 3 yards or the ball is dead.
  if (DistanceToIndex(p, CarrierIndex()) < kSpyReach || (Play().ballFlags & kBallDead) != 0) StartPursueNow(p);
}

}  // namespace hm
