/*
 * Runs the per-tick behaviours of defenders in man and zone pass coverage: each Start function
 * sets the record's fields and installs a behaviour, and the behaviour then runs once per tick on
 * that record until it installs the next one. Man coverage runs wait (underneath group only), then
 * press, cover, break and after-break; zone coverage runs wait or drop, then settled,
 * man-on-a-receiver and back to drop on a hand-off, then break and after-break. Nearly every
 * behaviour first gives CheckDefenceReactions the tick, then drops to containment or pursuit when
 * the play reads as a run, the ball dies or changes sides. Receivers are shared through claimedBy,
 * which a defender sets when he takes a man and clears when he hands him on.
 */
#include "field/coverage.h"

#include <algorithm>

#include "field/ball_claims.h"
#include "field/behaviour.h"
#include "field/block_assignments.h"
#include "field/fixed_math.h"
#include "field/movement_commands.h"
#include "field/pair_cache.h"
#include "field/play_script.h"
#include "field/pursuit.h"

namespace hm {

namespace {

// The top three bits of roleCode name the group; the underneath and deep groups compare against
// this mask.
constexpr uint16_t kGroupMask = 0xE0;
constexpr uint16_t kUnderneathGroup = 0xC0;  // waits to read the play before covering
constexpr uint16_t kDeepGroup = 0xE0;
// The snapper's role class: the ball in the air after he had it is the snap.
constexpr uint16_t kSnapperClass = 0x00;
// The passer's role class and his exact role code.
constexpr uint16_t kPasserClass = 0x50;
constexpr uint16_t kPasserRole = 0x50;

bool InGroup(const OnFieldObject& p, uint16_t group) { return (p.roleCode & kGroupMask) == group; }
bool BallHeld() { return (Play().ballFlags & kBallHeld) != 0; }
bool BallDead() { return (Play().ballFlags & kBallDead) != 0; }
bool ForwardPassInAir() { return !BallHeld() && TestResult(Play().playResult, kResultForwardPass); }
bool HeldAndDead() { return BallHeld() && BallDead(); }
void SetRunNow(OnFieldObject& p) { p.commandFlags |= kCommandRunNow; }
void ClearRunNow(OnFieldObject& p) { p.commandFlags &= static_cast<uint8_t>(~kCommandRunNow); }
// An index outside the records gives 0xFFFF, which equals neither the snapper nor the passer
// class, so a missing carrier reads as somebody else.
uint16_t RoleClassOf(int index) {
  return index >= 0 && index < kObjectCount ? Obj(index).roleCode & kRoleClassMask : 0xFFFF;
}

// Run off to where the thrown ball comes down, marked as going for it.
void BreakToLanding(OnFieldObject& p, ObjectFn breakBehaviour) {
  const OnFieldObject& ball = Obj(kBallIndex);
  p.targetX = ball.targetX;
  p.targetY = ball.targetY;
  p.desiredSpeed = p.topSpeed;
  // MoveLeg runs after the target and speed are set, so the leg heads for the landing spot at full
  // speed.
  MoveLeg(p);
  ClearRunNow(p);
  SetPlayingBall(p);
  InstallBehaviour(p, breakBehaviour);
}

// A held ball passes at once; a ball in the air must have flown t plus the reaction ticks. For
// example, t = 30 (his man is the pass target) breaks at flight tick 37, and t = 0 at tick 7.
bool BallThrownLongEnough(int32_t t) { return BallHeld() || Play().flightTicks >= t + kBreakReactionTicks; }

// The wait of the underneath defenders before they cover: they read the
// snap, give way to containment once somebody but the passer has the ball,
// and chase a passer who runs past the line.
void WaitToCover(OnFieldObject& p, ObjectFn cover, bool restartTimer) {
  if (CheckDefenceReactions(p)) return;
  const PlayState& s = Play();
  if (CoverageTriggered()) {
    // Man wait passes true: zeroing the timer makes the press act on its first tick instead of
    // counting down again. Zone wait passes false, so the drop keeps whatever count the timer
    // holds.
    if (restartTimer) p.behaviourTimer = 0;
    SetRunNow(p);
    InstallBehaviour(p, cover);
    return;
  }
  if (!BallHeld()) {
    // While the snap is in the air the defender keeps waiting; any other loose ball sends him to
    // containment.
    if (RoleClassOf(s.lastCarrier) != kSnapperClass) StartContain(p);
    return;
  }
  if (RoleClassOf(s.ballCarrier) != kPasserClass) {
    StartContain(p);
    return;
  }
  const int passer = FindOffenseRole(kPasserClass, kRoleClassMask);
  // The passer (0 means none) counts as past the line when his offset from scrimmage has the same
  // sign as DirectionSign.
  if (passer != 0 && (Obj(passer).posX - s.scrimmageX) * DirectionSign() > 0) StartPursueNow(p);
}

// The passer (found by his exact role, or as the first of his class) when
// he holds the ball, else null.
const OnFieldObject* PasserWithBall(uint16_t mask) {
  const int passer = FindOffenseRole(kPasserRole, mask);
  if (passer == 0 || !BallHeld() || Play().ballCarrier != passer) return nullptr;
  return &Obj(passer);
}

void BreakStep(OnFieldObject& p, ObjectFn after) {
  // The break leg from BreakToLanding cleared run-now; this step stays until the flag is set
  // again, then installs `after`.
  if (CheckDefenceReactions(p)) return;
  if (OpponentsHaveBall(p)) {
    StartContain(p);
    return;
  }
  if ((p.commandFlags & kCommandRunNow) != 0) InstallBehaviour(p, after);
}

void AfterBreakStep(OnFieldObject& p) {
  if (CheckDefenceReactions(p)) return;
  if (OpponentsHaveBall(p)) {
    StartContain(p);
    return;
  }
  BehaviourFaceCarrier(p);
}

// A free receiver in p's zone, or 0.
int FreeReceiverInZone(const OnFieldObject& p) {
  const int r = FirstReceiverInZone(p.zoneMask, p.zoneCode);
  // A receiver already claimed by another defender is not free, so two zone defenders never take
  // the same man.
  return r != 0 && Obj(r).claimedBy == 0 ? r : 0;
}

}  // namespace

// offensePlay below 60 counts as a run. Deep defenders never leave on a pass play. On a run, a
// deep zone defender leaves once the ball is released, and a deep man defender 30 ticks after
// release (release at tick 20 leaves after tick 50). Everyone else, and a deep defender before
// that, leaves on a run after tick 60.
bool ShouldLeaveCoverage(const OnFieldObject& p) {
  const PlayState& s = Play();
  const bool runPlay = s.offensePlay < 60;
  if (InGroup(p, kDeepGroup)) {
    if (!runPlay) return false;
    if (p.zoneMask != 0) {
      if (s.ballReleaseTick != 0) return true;
    } else if (s.ballReleaseTick != 0 && s.ballReleaseTick + kManHandOffGrace < s.playTick) {
      return true;
    }
  }
  return s.playTick > kCoverRunGiveUpTick && runPlay;
}

bool CoverageTriggered() {
  const PlayState& s = Play();
  // With a fake being sold only the release triggers coverage; otherwise only pass plays trigger
  // it, and only after tick 60.
  if (s.sellFakeFlag != 0) return s.ballReleaseTick != 0;
  return s.playTick > kCoverRunGiveUpTick && s.offensePlay >= 60;
}

int32_t BreakDelay(const OnFieldObject& p) {
  // Without a man to watch the defender takes the long delay.
  if (!IsPlayerIndex(p.assignTarget)) return kBreakOtherDelay;
  const OnFieldObject& m = Obj(p.assignTarget);
  if ((m.engageFlags & kEngagePlayingBall) != 0 || m.speed == 0) return 0;
  return Play().passTarget == p.assignTarget ? kBreakTargetDelay : kBreakOtherDelay;
}

bool BreakOnBall(OnFieldObject& p, int32_t t) {
  // False while the ball is still too young, so the caller goes on covering this tick.
  if (!BallThrownLongEnough(t)) return false;
  BreakToLanding(p, BehaviourManBreak);
  return true;
}

bool ZoneBreakOnBall(OnFieldObject& p, int32_t t) {
  if (!BallThrownLongEnough(t)) return false;
  p.backpedalSpeed = 0;
  BreakToLanding(p, BehaviourZoneBreak);
  return true;
}

void ShadowReceiver(OnFieldObject& p) {
  // Replans every 16 ticks; the start value index & 15 given by press and zone starts spreads
  // defenders' replans over different ticks.
  if (--p.engageTimer > 0) return;
  p.engageTimer = kCoverReplanTicks;
  const OnFieldObject& m = Obj(p.assignTarget);
  RunToMeetingPoint(p, m);
  UpdateBallClaim(p);

  Heading h = 0;
  Fixed d = 0;
  PairHeadingDistance(p.index, m.index, &h, &d);
  const Heading back = static_cast<Heading>(h - m.desiredHeading);
  // Speed matching applies only when h differs from the receiver's heading by a half turn, give or
  // take 0x2000 (45 degrees); otherwise the meeting-point run stands.
  if (back < 0x6000 || back > 0xA000) return;
  // Whole yards, clamped to the table: 3.5 yd gives entry 3, 20 yd gives entry 15.
  const size_t k = static_cast<size_t>(std::clamp(d / kYard, 0, 15));
  // Bit 15 after adding a quarter turn is set when the two headings differ by more than a quarter
  // turn: opposite headings give 0xC000 (apart table), equal headings 0x4000 (same-way table).
  const Heading apart = static_cast<Heading>(m.desiredHeading - p.desiredHeading + 0x4000);
  const Fixed keep = (apart & 0x8000) != 0 ? kMatchSpeedApart[k] : kMatchSpeedSameWay[k];
  // The table entry less the receiver's speed, never below zero: same way at 3 yd is 1536, and a
  // receiver at 1024 leaves 512.
  p.desiredSpeed = std::max(keep - m.speed, 0);
}

void StartManCoverage(OnFieldObject& p, int slot) {
  const int m = OpponentOfSlot(slot, p);
  // An operand that names no receiver leaves the defender nobody to shadow:
  // he plays the run.
  if (!IsPlayerIndex(m)) {
    StartContain(p);
    return;
  }
  p.assignTarget = static_cast<uint8_t>(m);
  // The claim goes on the receiver before the defender's behaviour starts, so zone defenders skip
  // him at once.
  Obj(m).claimedBy = p.index;
  p.nearRadius = kCoverNearRadius;
  if (InGroup(p, kUnderneathGroup)) {
    StartManWait(p);
  } else {
    StartManPress(p);
  }
}

void StartManWait(OnFieldObject& p) {
  p.behaviourTimer = kCoverStartTicks;
  InstallBehaviour(p, BehaviourManWait);
}

void StartManPress(OnFieldObject& p) {
  p.behaviourTimer = kCoverStartTicks;
  p.engageTimer = static_cast<int16_t>(p.index & 15);
  InstallBehaviour(p, BehaviourManPress);
}

void StartManCover(OnFieldObject& p) {
  p.backpedalSpeed = 0;
  InstallBehaviour(p, BehaviourManCover);
}

void BehaviourManWait(OnFieldObject& p) { WaitToCover(p, BehaviourManPress, true); }

void BehaviourManPress(OnFieldObject& p) {
  // Counts down from 11 set by the start before acting; a timer already zeroed by the wait acts at
  // once.
  if (--p.behaviourTimer > 0) return;
  if (ShouldLeaveCoverage(p)) {
    StartContain(p);
    return;
  }
  if (ForwardPassInAir()) {
    BreakOnBall(p, BreakDelay(p));
    return;
  }
  // Pressing players hold on while the passer stands with the ball.
  if (const OnFieldObject* q = PasserWithBall(0xFFFF);
      p.desiredSpeed != 0 && q != nullptr && q->desiredSpeed == 0 && q->speed == 0) {
    return;
  }
  // Run-now is set so the cover starts moving immediately.
  SetRunNow(p);
  StartManCover(p);
}

void BehaviourManCover(OnFieldObject& p) {
  if (CheckDefenceReactions(p)) return;
  // A held ball that is dead ends coverage too.
  if (ShouldLeaveCoverage(p) || HeldAndDead()) {
    StartContain(p);
    return;
  }
  // A break that is not yet due falls through to shadowing this tick.
  if (ForwardPassInAir() && BreakOnBall(p, BreakDelay(p))) return;
  ShadowReceiver(p);
}

void BehaviourManBreak(OnFieldObject& p) { BreakStep(p, BehaviourManAfterBreak); }
void BehaviourManAfterBreak(OnFieldObject& p) { AfterBreakStep(p); }

void StartZoneCoverage(OnFieldObject& p, uint8_t zoneMask, uint8_t zoneCode) {
  p.zoneMask = zoneMask;
  p.zoneCode = zoneCode;
  p.nearRadius = kCoverNearRadius;
  p.engageTimer = static_cast<int16_t>(p.index & 15);
  AddZoneDefender(p);
  // Underneath defenders wait unless bit 0x04 of playKind is set; every other group drops at once.
  if (!InGroup(p, kUnderneathGroup) || (Play().playKind & 0x04) != 0) {
    StartZoneDrop(p);
  } else {
    StartZoneWait(p);
  }
}

void StartZoneWait(OnFieldObject& p) {
  InstallBehaviour(p, BehaviourZoneWait);
  YieldPlayScript(p);
}

void StartZoneDrop(OnFieldObject& p) {
  p.behaviourTimer = kZoneDropTicks;
  InstallBehaviour(p, BehaviourZoneDrop);
}

void StartZoneSettled(OnFieldObject& p) { InstallBehaviour(p, BehaviourZoneSettled); }

// No index check here: both callers pass a nonzero receiver from FreeReceiverInZone.
void StartZoneMan(OnFieldObject& p, int receiver) {
  p.backpedalSpeed = 0;
  p.assignTarget = static_cast<uint8_t>(receiver);
  InstallBehaviour(p, BehaviourZoneMan);
  Obj(receiver).claimedBy = p.index;
}

void BehaviourZoneWait(OnFieldObject& p) { WaitToCover(p, BehaviourZoneDrop, false); }

void BehaviourZoneDrop(OnFieldObject& p) {
  // The script's moves aim at the zone spot: remember it for the hand-offs.
  p.pointAX = p.targetX;
  p.pointAY = p.targetY;
  // The free-receiver check comes before the drop countdown, so a defender picks up a man even
  // mid-drop.
  if (const int r = FreeReceiverInZone(p); r != 0) {
    StartZoneMan(p, r);
    return;
  }
  // Starts from 30 and tests >= 0, so the rest of the drop first runs on the 31st tick.
  if (--p.behaviourTimer >= 0) return;
  if (ShouldLeaveCoverage(p)) {
    StartContain(p);
    return;
  }
  if (!BallHeld()) {
    // A loose ball that is not a forward pass, such as the snap, keeps the drop going.
    if (ForwardPassInAir()) ZoneBreakOnBall(p, kZoneDropBreakDelay);
    return;
  }
  if (BallDead()) {
    StartContain(p);
    return;
  }
  // Still dropping while the passer moves with the ball.
  if (const OnFieldObject* q = PasserWithBall(kRoleClassMask); q != nullptr && p.speed != 0 && q->desiredSpeed + q->speed != 0) {
    return;
  }
  StartZoneSettled(p);
}

void BehaviourZoneSettled(OnFieldObject& p) {
  if (CheckDefenceReactions(p)) return;
  if (const int r = FreeReceiverInZone(p); r != 0) {
    StartZoneMan(p, r);
    return;
  }
  if (ShouldLeaveCoverage(p)) {
    StartContain(p);
    return;
  }
  if (!BallHeld()) {
    if (ForwardPassInAir() && ZoneBreakOnBall(p, kZoneSettledBreakDelay)) return;
    BehaviourFaceCarrier(p);
    return;
  }
  if (BallDead()) {
    StartContain(p);
    return;
  }
  // A carrier within 12 yd is chased; farther away the defender only faces him.
  if (DistanceToIndex(p, Play().ballCarrier) < kZoneSettledPursuit) {
    StartPursueNow(p);
    return;
  }
  BehaviourFaceCarrier(p);
}

void BehaviourZoneMan(OnFieldObject& p) {
  if (CheckDefenceReactions(p)) return;
  if (ShouldLeaveCoverage(p)) {
    StartContain(p);
    return;
  }
  // No return after StartContain, so the shadowing below still runs this tick.
  if (HeldAndDead()) {
    // Containment takes over from the next tick; this one still shadows.
    StartContain(p);
  } else if (ForwardPassInAir() && ZoneBreakOnBall(p, BreakDelay(p))) {
    return;
  }
  // No man means nothing to shadow or hand off.
  if (!IsPlayerIndex(p.assignTarget)) return;
  ShadowReceiver(p);
  OnFieldObject& m = Obj(p.assignTarget);
  // While the receiver's zone code still falls in this defender's zone he keeps him.
  if ((m.zoneCode & p.zoneMask) == p.zoneCode) return;
  const int z = FirstZoneDefender(m.zoneCode);
  // A hand-off needs a defender in the receiver's new zone who has no man of his own.
  if (z == 0 || Obj(z).assignTarget != 0) return;
  // A deep receiver goes only to a defender at least as far downfield.
  const int pDeeper = p.posX - Obj(z).posX > 0 ? 1 : 0;
  if ((m.zoneCode & 0x01) != 0 && (pDeeper ^ Play().playDirection) == 1) return;
  // Releases the claim, runs back to the zone spot saved in the drop with an extra 30-tick pause
  // on arrival, and resumes the drop with whatever count behaviourTimer holds, since nothing
  // resets it here.
  p.assignTarget = 0;
  m.claimedBy = 0;
  p.targetX = p.pointAX;
  p.targetY = p.pointAY;
  p.desiredSpeed = p.topSpeed;
  MoveLeg(p);
  p.arrivalTick += kZoneHandOffPause;
  ClearRunNow(p);
  InstallBehaviour(p, BehaviourZoneDrop);
}

void BehaviourZoneBreak(OnFieldObject& p) { BreakStep(p, BehaviourZoneAfterBreak); }
void BehaviourZoneAfterBreak(OnFieldObject& p) { AfterBreakStep(p); }

}  // namespace hm
