/*
 * Runs the blocking behaviours the assignments hand over to: approaching and engaging an opponent,
 * firing out, escorting the ball, chipping, and setting for pass protection. EngageOpponent is the
 * common entry: it stores the engage time and the behaviour to return to, then
 * BehaviourBlockApproach closes in and BehaviourBlockEngaged counts the contact down before
 * installing afterEngageBehaviour. Most ticks begin with CheckOffenceReactions, so a whistle or
 * change of possession replaces the block.
 */
#include "field/blocking.h"

#include <algorithm>

#include "field/behaviour.h"
#include "field/contact_states.h"
#include "field/field_hooks.h"
#include "field/fixed_math.h"
#include "field/movement_commands.h"
#include "field/opponent_choice.h"
#include "field/pair_cache.h"
#include "field/pursuit.h"

namespace hm {

namespace {

bool ScriptRunning(const OnFieldObject& p) { return (p.scriptFlags & kScriptRunning) != 0; }
bool Blocking(const OnFieldObject& p) { return (p.engageFlags & kEngageBlocking) != 0; }
bool Touched(const OnFieldObject& p) { return (p.moveFlags & kMoveTouched) != 0; }
void SetRunNow(OnFieldObject& p) { p.commandFlags |= kCommandRunNow; }

Heading AttackHeading(const OnFieldObject& p) { return AttacksTowardMinusX(p) ? 0xC000 : 0x4000; }

bool EngageNearOpponent(OnFieldObject& p) {
  if (PickNearOpponent(p, EngagePreference, EngageCone) == 0) return false;
  EngageOpponent(p, BlockAfterEngage, BlockEngageTicks);
  return true;
}

}  // namespace

// Uses the run-block skill; EngagePassRusher switches to the pass-block skill instead.
void EngageOpponent(OnFieldObject& p, ObjectFn after, int16_t ticks) {
  p.blockSkill = p.runBlockSkill;
  p.engageTimer = ticks;
  p.afterEngageBehaviour = after;
  StartBlockApproach(p);
}

void StartBlockApproach(OnFieldObject& p) {
  p.desiredSpeed = p.topSpeed;
  if (IsPlayerIndex(p.assignTarget)) {
    p.targetX = Obj(p.assignTarget).posX;
    p.targetY = Obj(p.assignTarget).posY;
  }
  MoveLegRunning(p);
  InstallBehaviour(p, BehaviourBlockApproach);
}

// Returns 0 while still closing, 1 when there is no target or it lies behind the side's attack
// direction, 2 once within kLungeRange.
int ApproachBlockTarget(OnFieldObject& p) {
  // No target counts as one left behind: the blocker escorts instead.
  if (!IsPlayerIndex(p.assignTarget)) return 1;
  const OnFieldObject& t = Obj(p.assignTarget);
  Heading h = 0;
  Fixed d = 0;
  PairHeadingDistance(p.index, t.index, &h, &d);
  if (d < kLungeRange) return 2;
  // A heading above 0x8000 points toward -x; when that disagrees with the attack direction the
  // target counts as behind.
  const int towardMinusX = h > 0x8000 ? 1 : 0;
  if ((towardMinusX ^ AttacksTowardMinusX(p)) == 1) return 1;
  RunToMeetingPoint(p, t);
  return 0;
}

void BehaviourBlockApproach(OnFieldObject& p) {
  if (CheckOffenceReactions(p)) return;
  switch (ApproachBlockTarget(p)) {
    case 1:
      // The defender's claim is cleared as the blocker gives him up.
      if (IsPlayerIndex(p.assignTarget)) Obj(p.assignTarget).claimedBy = 0;
      p.assignTarget = 0;
      StartEscort(p);
      break;
    case 2:
      StartBlockLunge(p, p.engageTimer);
      p.behaviourTimer = 0;
      InstallBehaviour(p, BehaviourBlockEngaged);
      break;
    default: break;
  }
}

void BehaviourBlockEngaged(OnFieldObject& p) {
  if (CheckOffenceReactions(p)) {
    if (Blocking(p)) ReleaseEngagement(p);
    return;
  }
  // While contact holds, behaviourTimer is rearmed to kReapproachTicks and engageTimer runs down;
  // from BlockEngageTicks 0x7FFF that takes 32768 ticks of contact.
  if (Blocking(p)) {
    p.behaviourTimer = kReapproachTicks;
    if (--p.engageTimer < 0) InstallBehaviour(p, p.afterEngageBehaviour);
  } else if (p.engageTimer < kLostContactEnd) {
    InstallBehaviour(p, p.afterEngageBehaviour);
    return;
  }
  if (--p.behaviourTimer < 0) StartBlockApproach(p);
}

void StartFireOut(OnFieldObject& p) {
  p.nearRadius = kBlockNearRadius;
  p.behaviourTimer = kFireOutTicks;
  p.assignHeading = AttackHeading(p);
  InstallBehaviour(p, BehaviourFireOutWait);
}

void BehaviourFireOutWait(OnFieldObject& p) {
  if (CheckOffenceReactions(p)) return;
  if (Touched(p)) SetRunNow(p);
  if (ScriptRunning(p)) return;
  p.desiredHeading = p.goalHeading;
  InstallAndRunBehaviour(p, BehaviourFireOutTurn);
}

void BehaviourFireOutTurn(OnFieldObject& p) {
  --p.behaviourTimer;
  // The fire-out timer also counts down during the turn, so a long turn shortens the wait before
  // kFireOutSpeed.
  if (!Touched(p) && AbsAngle(static_cast<Heading>(p.desiredHeading - p.facing)) > kSquareUpAngle - 1) return;
  InstallBehaviour(p, BehaviourFireOut);
}

void BehaviourFireOut(OnFieldObject& p) {
  if (CheckOffenceReactions(p)) return;
  if (--p.behaviourTimer < 0) p.desiredSpeed = kFireOutSpeed;
  EngageNearOpponent(p);
}

void StartEscort(OnFieldObject& p) {
  p.backpedalSpeed = 0;
  p.nearRadius = kBlockNearRadius;
  InstallBehaviour(p, BehaviourEscortStart);
}

void BehaviourEscortStart(OnFieldObject& p) {
  if (CheckOffenceReactions(p)) return;
  if (ScriptRunning(p)) {
    p.goalHeading = p.desiredHeading;
    EngageNearOpponent(p);
    return;
  }
  p.nearRadius = kEscortFarNearRadius;
  p.goalHeading = 0xC000;
  InstallAndRunBehaviour(p, BehaviourEscort);
}

void BehaviourEscort(OnFieldObject& p) {
  if (CheckOffenceReactions(p)) return;
  if (EngageNearOpponent(p)) return;
  const PlayState& s = Play();
  const bool held = (s.ballFlags & kBallHeld) != 0;
  p.desiredSpeed = p.topSpeed;
  const OnFieldObject& ball = Obj(kBallIndex);
  // Aims at the carrier when the ball is held, otherwise at the ball's own target point, shifted
  // kEscortLead toward the goal the side attacks.
  FieldPoint at = held && IsPlayerIndex(s.ballCarrier) ? FieldPoint{Obj(s.ballCarrier).posX, Obj(s.ballCarrier).posY}
                                                        : FieldPoint{ball.targetX, ball.targetY};
  at.x += AttacksTowardMinusX(p) ? -kEscortLead : kEscortLead;
  // A held ball keeps the escort moving; a loose one lets him stop within kEscortStandOff and face
  // goalHeading.
  if (held || ApproxDistance(at.x - p.posX, at.y - p.posY) >= kEscortStandOff) {
    p.targetX = at.x;
    p.targetY = at.y;
    MoveLeg(p);
  } else {
    p.desiredSpeed = 0;
    p.desiredHeading = p.goalHeading;
  }
}

void StartChip(OnFieldObject& p, uint8_t, int ticks) {
  // Saves the current behaviour so BehaviourChipEnd can restore it after the chip or its engage.
  p.resumeBehaviour = p.behaviourTick;
  p.goalHeading = Play().playDirection == 1 ? 0xC000 : 0x4000;
  p.behaviourTimer = static_cast<int16_t>(ticks);
  InstallBehaviour(p, BehaviourChip);
}

void BehaviourChip(OnFieldObject& p) {
  if (PickNearOpponent(p, EngagePreference, EngageCone) != 0) {
    EngageOpponent(p, BehaviourChipEnd, kChipEngageTicks);
    return;
  }
  // Ends when the timer falls below 1: ticks 3 reaches BehaviourChipEnd on the third tick.
  if (--p.behaviourTimer >= 1) return;
  BehaviourChipEnd(p);
}

void BehaviourChipEnd(OnFieldObject& p) {
  InstallBehaviour(p, p.resumeBehaviour);
  SetRunNow(p);
}

void StartPassSet(OnFieldObject& p) {
  p.assignHeading = AttackHeading(p);
  p.nearRadius = kBlockNearRadius;
  InstallBehaviour(p, BehaviourPassSet);
}

void BehaviourPassSet(OnFieldObject& p) {
  if (CheckOffenceReactions(p)) return;
  if (ScriptRunning(p)) return;
  p.desiredHeading = p.goalHeading;
  InstallBehaviour(p, BehaviourPassSetWait);
}

void BehaviourPassSetWait(OnFieldObject& p) {
  if (PickNearOpponent(p, EngagePreference, EngageCone) != 0) EngagePassRusher(p);
}

void EngagePassRusher(OnFieldObject& p) {
  p.blockSkill = p.passBlockSkill;
  InstallBehaviour(p, BehaviourPassBlock);
}

void BehaviourPassBlock(OnFieldObject& p) {
  if (CheckOffenceReactions(p)) return;
  if (!IsPlayerIndex(p.assignTarget)) {
    InstallBehaviour(p, BehaviourPassSetWait);
    return;
  }
  const OnFieldObject& rusher = Obj(p.assignTarget);
  Heading h = 0;
  Fixed d = 0;
  PairHeadingDistance(p.index, rusher.index, &h, &d);
  p.goalHeading = h;
  if (d <= kPassBlockRange) {
    if (p.desiredSpeed == 0) p.desiredHeading = p.goalHeading;
    // Lunges only once facing within kSquareUpAngle of the rusher; until then a stopped blocker
    // keeps turning toward him.
    if (AbsAngle(static_cast<Heading>(p.goalHeading - p.facing)) > kSquareUpAngle) return;
    StartBlockLunge(p, PassBlockEngageTicks);
    p.behaviourTimer = 0;
    InstallBehaviour(p, BehaviourPassBlockEngaged);
    return;
  }
  // With no valid carrier the ball object is the point to protect.
  const int carrier = IsPlayerIndex(Play().ballCarrier) ? Play().ballCarrier : kBallIndex;
  if (IsThinkTick(p, 7)) PositionBetween(p, rusher, Obj(carrier));
  if (p.desiredSpeed == 0) p.desiredHeading = p.goalHeading;
}

void BehaviourPassBlockEngaged(OnFieldObject& p) {
  if (Blocking(p)) p.behaviourTimer = kReapproachTicks;
  if (--p.behaviourTimer >= 0) return;
  if (IsPlayerIndex(p.assignTarget)) p.goalHeading = HeadingToObject(p, p.assignTarget);
  InstallBehaviour(p, BehaviourPassBlock);
}

void PositionBetween(OnFieldObject& p, const OnFieldObject& rusher, const OnFieldObject& carrier) {
  Heading h1 = 0, h2 = 0;
  Fixed d1 = 0, d2 = 0;
  PairHeadingDistance(rusher.index, carrier.index, &h1, &d1);
  PairHeadingDistance(p.index, carrier.index, &h2, &d2);
  // Already within 0x400 of the rusher's line to the carrier and nearer the carrier than the
  // rusher: no new leg.
  if (AbsAngle(static_cast<Heading>(h2 - h1)) < 0x400 && d2 < d1) return;
  const Fixed v = rusher.speed;
  // Leads the rusher by about 9/64 of his speed: speed 64 gives (8 + 64) / 8 = 9.
  const Fixed lead = (v / 8 + v) / 8;
  Fixed lx = 0, ly = 0;
  FromPolar(rusher.heading, lead, &lx, &ly);
  Heading hc = 0;
  Fixed length = 0;
  ToPolar(rusher.posX + lx - carrier.posX, rusher.posY + ly - carrier.posY, &hc, &length);
  // Clipping to the blocker's own distance from the carrier moves him across onto the line, not
  // out toward the rusher.
  length = std::min(length, d2);
  Fixed ox = 0, oy = 0;
  FromPolar(hc, length, &ox, &oy);
  p.targetX = carrier.posX + ox;
  p.targetY = carrier.posY + oy;
  p.desiredSpeed = p.topSpeed;
  MoveLeg(p);
}

void StartSlidePassSet(OnFieldObject& p) {
  const PlayState& s = Play();
  BehaviourStatics& b = Field().behaviour;
  const bool reversed = s.playDirection == 1;
  // a is the lateral offset from the ball, mirrored by direction; under a yard marks the lineman
  // over the ball, who picks the slide.
  Fixed a = p.posY - s.scrimmageY;
  if (reversed) a = -a;
  const Fixed c = s.scrimmageX + (reversed ? -kYard : kYard);
  Heading assign = 0;
  if (std::abs(a) < kYard) {
    const int first = p.IsSecondSide() ? kFirstSideBase : kSecondSideBase;
    bool overBall = false;
    int right = 0, left = 0;
    for (int i = first; i < first + kSidePlayers; ++i) {
      const OnFieldObject& o = Obj(i);
      if (std::abs(o.posX - c) < kYard && std::abs(o.posY - s.scrimmageY) < kYard) overBall = true;
      // Counts opponents within 4 yards of the point c by their side of the ball, and flags one
      // within a yard of it in both axes as over the ball.
      if (std::abs(o.posX - c) < 4 * kYard) ++(o.posY - s.scrimmageY > 0 ? right : left);
    }
    if (overBall) {
      b.slideHeading = 0;
    } else {
      // slideHeading is shared in BehaviourStatics: other linemen read whatever the lineman over
      // the ball last stored, so he must be set up first; 0 means no slide.
      b.slideHeading = static_cast<int16_t>(((right > left) != reversed) ? 0x0800 : -0x0800);
    }
    assign = static_cast<Heading>(b.slideHeading + 0x4000);
  } else if (b.slideHeading == 0) {
    // With no slide each lineman turns 0x800 off 0x4000, to the lower value when a > 0.
    assign = a > 0 ? 0x3800 : 0x4800;
  } else {
    assign = static_cast<Heading>(b.slideHeading + 0x4000);
  }
  // Headings are built for +x and turned half a circle for a side attacking -x.
  if (AttacksTowardMinusX(p)) assign = static_cast<Heading>(assign + 0x8000);
  p.assignHeading = assign;
  p.goalHeading = assign;
  p.nearRadius = kBlockNearRadius;
  InstallBehaviour(p, BehaviourPassSet);
}

}  // namespace hm
