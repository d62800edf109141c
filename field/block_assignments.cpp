/*
 * Turns the blocking opcodes of a play script into chains of behaviours: StartBlockingAssignment
 * reads the operand bytes, mirrors the offsets for the play direction, sends the blocker on his
 * first leg and installs the first behaviour. Each later behaviour waits for the leg-done or
 * touched bit, then starts the next leg or hands over to the engage, pass-block and escort
 * behaviours. Two blockers sharing a defender meet in a ComboBlockRecord of the play state: the
 * first to register fills it, the second adds their separation, and the first decision made from
 * the defender's movement is cached there so both read it.
 */
#include "field/block_assignments.h"

#include "field/behaviour.h"
#include "field/blocking.h"
#include "field/field_hooks.h"
#include "field/fixed_math.h"
#include "field/movement_commands.h"
#include "field/opponent_choice.h"
#include "field/play_script.h"

namespace hm {

namespace {

constexpr Fixed kHalfYard = 0x8000;
constexpr Fixed kQuarterYard = 0x4000;
constexpr Fixed kLateralStep = 0x14000; // 1.25 yd

bool LegDone(const OnFieldObject &p) {
  return (p.commandFlags & kCommandLegDone) != 0;
}
bool Touched(const OnFieldObject &p) {
  return (p.moveFlags & kMoveTouched) != 0;
}

// Every leg runs at top speed; leg lets a caller use MoveLegTurnFirst instead of MoveLeg.
void GoTo(OnFieldObject &p, Fixed x, Fixed y, ObjectFn leg = MoveLeg) {
  p.targetX = x;
  p.targetY = y;
  p.desiredSpeed = p.topSpeed;
  leg(p);
}

uint8_t TargetByte(int v) { return static_cast<uint8_t>(v); }

bool EngageNear(OnFieldObject &p) {
  if (PickNearOpponent(p, EngagePreference, EngageCone) == 0)
    return false;
  EngageOpponent(p, BlockAfterEngage, BlockEngageTicks);
  return true;
}

void EngageFullBlock(OnFieldObject &p) {
  EngageOpponent(p, BlockAfterEngage, BlockEngageTicks);
}

void FireOutWithoutTarget(OnFieldObject &p) {
  p.assignTarget = kNoTarget;
  StartFireOut(p);
}

ComboBlockRecord *RecordOf(int defender) {
  const int i = ComboBlockOf(defender);
  // RecordOf(0) finds a record whose defender is 0, which RegisterComboBlock takes as a free one.
  return i < 0 ? nullptr : &Play().comboBlocks[static_cast<size_t>(i)];
}

// The slot preference mask of the two targets (bits of the other side's slots).
uint32_t TargetSlots(const OnFieldObject &p) {
  // Values outside the other side's range, such as kNoTarget (99), add no bit; a target at base +
  // 2 sets bit 2.
  const int base = p.IsSecondSide() ? kFirstSideBase : kSecondSideBase;
  uint32_t mask = 0;
  for (int t :
       {static_cast<int>(p.assignTarget), static_cast<int>(p.altTarget)}) {
    if (t >= base && t < base + kSidePlayers)
      mask |= 1u << (t - base);
  }
  return mask;
}

} // namespace

int OpponentOfSlot(int v, const OnFieldObject &p) {
  // The byte is read unsigned, so -1 becomes 255 and comes back unchanged like any value above 10;
  // slot 4 for a second-side blocker gives kFirstSideBase + 4.
  const int slot = static_cast<uint8_t>(v);
  if (slot > 10)
    return slot;
  return slot + (p.IsSecondSide() ? kFirstSideBase : kSecondSideBase);
}

Fixed MirrorByDirection(Fixed v) { return Play().playDirection == 1 ? -v : v; }

void RegisterComboBlock(OnFieldObject &p, bool first) {
  // y is mirrored so the sign of separation does not depend on the play direction.
  const Fixed y = MirrorByDirection(p.posY);
  if (ComboBlockRecord *r = RecordOf(p.assignTarget);
      r != nullptr && p.assignTarget != 0) {
    r->separation = first ? r->firstBlockerY - y : y - r->firstBlockerY;
    return;
  }
  if (!IsPlayerIndex(p.assignTarget))
    return;
  ComboBlockRecord *free = RecordOf(0);
  if (free == nullptr)
    return; // every record taken: no double team
  const OnFieldObject &d = Obj(p.assignTarget);
  *free = ComboBlockRecord{};
  free->defender = p.assignTarget;
  free->spotX = d.posX;
  free->spotY = d.posY;
  free->firstBlockerY = y;
}

int ComboBlockDecision(const OnFieldObject &p) {
  if (!IsPlayerIndex(p.assignTarget))
    return 0;
  ComboBlockRecord *r = RecordOf(p.assignTarget);
  if (r == nullptr)
    return 0;
  if (r->decision != 0)
    return r->decision;
  // Stays 0 until the second blocker has registered at a different y, and the combo behaviours
  // fire out on 0.
  if (r->separation == 0)
    return 0;
  const OnFieldObject &d = Obj(r->defender);
  // The defender's movement since registration is measured against the reference heading for the
  // play direction, with the sign flipped when separation is zero or negative.
  const Heading c = HeadingOf(d.posX - r->spotX, d.posY - r->spotY);
  const Heading ref = Play().playDirection == 1 ? 0x4000 : 0xC000;
  Heading delta = static_cast<Heading>(c - ref);
  if (r->separation <= 0)
    delta = static_cast<Heading>(-delta);
  const Heading e = AbsAngle(delta);
  const Fixed m = ApproxDistance(d.posX - r->spotX, d.posY - r->spotY);
  uint8_t decision = 1;
  // Checked in order: under a yard of movement or within 0x800 of the reference gives 2, more than
  // 0x3000 off gives 4, a negative delta gives 3, else 1; moving 2 yards at +0x1000 gives 1.
  if (m < kYard || e < 0x800) {
    decision = 2;
  } else if (e > 0x3000) {
    decision = 4;
  } else if ((delta & 0x8000) != 0) {
    decision = 3;
  }
  // Cached, so the partner reads the same decision even after the defender moves on.
  r->decision = decision;
  return decision;
}

void StartLeadBlock(OnFieldObject &p, const int8_t *) {
  p.goalHeading = 0xC000;
  InstallAndRunBehaviour(p, BehaviourLeadBlock);
}

bool StartBlockingAssignment(OnFieldObject &p, uint8_t opcode,
                             const int8_t *o) {
  const PlayState &s = Play();
  // Operands per opcode: 63/64 take target, heading, lateral steps and assignment heading, with 64
  // stepping 3 yards past scrimmage; 67 aims at a spot in quarter yards off the ball; 65, 66 and
  // 68 take two targets and sidestep turning first; 69-72 name later points in yards and quarter
  // yards.
  switch (opcode) {
  case 63:
  case 64:
    p.assignTarget = TargetByte(OpponentOfSlot(o[0], p));
    p.assignHeading = CompassHeading(o[3]);
    p.heading = CompassHeading(o[1]);
    GoTo(p, s.scrimmageX + (opcode == 64 ? MirrorByDirection(3 * kYard) : 0),
         p.posY + MirrorByDirection(o[2] * kLateralStep));
    StartTargetBlock(p);
    return true;
  case 67:
    p.assignTarget = TargetByte(OpponentOfSlot(o[0], p));
    p.assignHeading = CompassHeading(o[3]);
    GoTo(p, s.scrimmageX + MirrorByDirection(o[1] * kQuarterYard),
         s.scrimmageY + MirrorByDirection(o[2] * kQuarterYard));
    StartTargetBlock(p);
    return true;
  case 65:
  case 66:
  case 68:
    p.assignTarget = TargetByte(OpponentOfSlot(o[0], p));
    p.altTarget = TargetByte(OpponentOfSlot(o[1], p));
    p.assignHeading = CompassHeading(o[4]);
    p.facing = CompassHeading(o[2]);
    GoTo(p, p.posX, p.posY + MirrorByDirection(o[3] * kLateralStep),
         MoveLegTurnFirst);
    if (opcode == 68) {
      InstallBehaviour(p, BehaviourChipThenSwitch);
    } else {
      RegisterComboBlock(p, opcode == 65);
      InstallBehaviour(p, opcode == 65 ? BehaviourComboFirst
                                       : BehaviourComboSecond);
    }
    return true;
  case 69:
  case 70:
    p.assignTarget = TargetByte(OpponentOfSlot(o[0], p));
    p.assignHeading = CompassHeading(o[4]);
    p.pointAX = s.scrimmageX + MirrorByDirection(o[2] * kYard);
    p.pointAY = s.scrimmageY + MirrorByDirection(o[3] * kQuarterYard);
    p.backpedalSpeed = p.topSpeed;
    GoTo(p, p.posX + MirrorByDirection(o[1] * kHalfYard), p.posY);
    InstallBehaviour(p, BehaviourTrapBlockMove);
    return true;
  case 71:
    p.pointAX = s.scrimmageX + MirrorByDirection(o[1] * kQuarterYard);
    p.pointAY = s.scrimmageY + MirrorByDirection(o[2] * kQuarterYard);
    p.pointBX = s.scrimmageX + MirrorByDirection(o[3] * kQuarterYard);
    p.pointBY = s.scrimmageY + MirrorByDirection(o[4] * kQuarterYard);
    p.backpedalSpeed = p.topSpeed;
    GoTo(p, p.posX + MirrorByDirection(o[0] * kYard), p.posY);
    p.nearRadius = kBlockNearRadius;
    InstallBehaviour(p, BehaviourPullLeadFirst);
    return true;
  case 72:
    p.assignHeading = CompassHeading(o[3]);
    p.pointAX = p.posX + MirrorByDirection(o[1] * kYard);
    p.pointAY = p.posY + MirrorByDirection(o[2] * kYard);
    p.backpedalSpeed = p.topSpeed;
    GoTo(p, p.posX + MirrorByDirection(o[0] * kYard), p.posY);
    InstallBehaviour(p, BehaviourSpotBlockMove);
    return true;
  case 73:
    p.assignTarget = TargetByte(OpponentOfSlot(o[0], p));
    p.altTarget = TargetByte(OpponentOfSlot(o[1], p));
    p.assignHeading = CompassHeading(2);
    InstallBehaviour(p, BehaviourDoubleTeamPickup);
    // 73 starts no leg and returns false, as unknown opcodes do.
    return false;
  default:
    return false;
  }
}

void StartTargetBlock(OnFieldObject &p) {
  p.nearRadius = kBlockNearRadius;
  p.goalHeading = p.assignHeading;
  InstallBehaviour(p, BehaviourTargetBlockApproach);
}

void BehaviourTargetBlockApproach(OnFieldObject &p) {
  if (CheckOffenceReactions(p))
    return;
  const PlayState &s = Play();
  if (IsPlayerIndex(p.assignTarget)) {
    const OnFieldObject &t = Obj(p.assignTarget);
    const bool crossed =
        ((t.posX - s.scrimmageX < 0 ? 1 : 0) ^ s.playDirection) != 0;
    // early holds until the last third of the leg: with arrivalTick 90 and legTicks 30 the blocker
    // keeps running the leg until playTick passes 80, unless the target is already on the crossed
    // side of scrimmage.
    const bool early = p.arrivalTick - p.legTicks / 3 >= s.playTick;
    if (early && !crossed)
      return;
    EngageFullBlock(p);
    return;
  }
  // With no player target the blocker finishes the leg, then turns to goalHeading and holds before
  // escorting.
  if (LegDone(p) || Touched(p)) {
    p.desiredHeading = p.goalHeading;
    p.behaviourTimer = kTargetHoldTicks;
    InstallAndRunBehaviour(p, BehaviourTargetBlockTurn);
  }
}

void BehaviourTargetBlockTurn(OnFieldObject &p) {
  // The turn ends when touched or once facing is within kSquareUpAngle - 1 of the desired heading.
  if (!Touched(p) && AbsAngle(static_cast<Heading>(
                         p.desiredHeading - p.facing)) > kSquareUpAngle - 1)
    return;
  InstallBehaviour(p, BehaviourTargetBlockHold);
}

void BehaviourTargetBlockHold(OnFieldObject &p) {
  if (CheckOffenceReactions(p))
    return;
  if (EngageNear(p))
    return;
  // The timer starts at kTargetHoldTicks, so with 7 the hold ends on the eighth tick without a
  // nearby opponent.
  if (--p.behaviourTimer < 0)
    StartEscort(p);
}

void BehaviourTrapBlockMove(OnFieldObject &p) {
  if (!LegDone(p))
    return;
  GoTo(p, p.pointAX, p.pointAY);
  StartTargetBlock(p);
}

void BehaviourLeadBlock(OnFieldObject &p) {
  if (CheckOffenceReactions(p))
    return;
  // While the script runs, the lead blocker engages anyone near; once it stops he escorts with the
  // wider lead radii.
  if ((p.scriptFlags & kScriptRunning) != 0) {
    p.goalHeading = p.desiredHeading;
    EngageNear(p);
    return;
  }
  p.farRadius = kLeadFarRadius;
  p.nearRadius = kLeadNearRadius;
  InstallAndRunBehaviour(p, BehaviourEscort);
}

void BehaviourPullLeadFirst(OnFieldObject &p) {
  if (!LegDone(p))
    return;
  GoTo(p, p.pointAX, p.pointAY);
  InstallBehaviour(p, BehaviourPullLeadSecond);
}

namespace {
// The pulling blocker's later legs: true when the leg is done.
bool PullLeg(OnFieldObject &p) {
  if (CheckOffenceReactions(p))
    return false;
  // goalHeading follows the current movement heading on each tick of the pull.
  p.goalHeading = p.desiredHeading;
  if (EngageNear(p))
    return false;
  return LegDone(p);
}
} // namespace

void BehaviourPullLeadSecond(OnFieldObject &p) {
  if (!PullLeg(p))
    return;
  GoTo(p, p.pointBX, p.pointBY);
  InstallBehaviour(p, BehaviourPullLeadEnd);
}

void BehaviourPullLeadEnd(OnFieldObject &p) {
  if (!PullLeg(p))
    return;
  p.goalHeading = p.assignHeading;
  StartEscort(p);
}

void BehaviourSpotBlockMove(OnFieldObject &p) {
  if (!LegDone(p))
    return;
  GoTo(p, p.pointAX, p.pointAY);
  p.goalHeading = p.assignHeading;
  InstallBehaviour(p, BehaviourSpotBlockWait);
}

void BehaviourSpotBlockWait(OnFieldObject &p) {
  if (PickNearOpponent(p, EngagePreference, EngageCone) == 0)
    return;
  // Ends the script and stops before pass blocking the opponent PickNearOpponent chose.
  EndPlayScript(p);
  p.desiredSpeed = 0;
  EngagePassRusher(p);
}

void BehaviourDoubleTeamPickup(OnFieldObject &p) {
  p.goalHeading = p.assignHeading;
  // Accepts only the slots of the two named targets, with cone 0.
  if (PickNearOpponent(p, TargetSlots(p), 0) != 0)
    EngagePassRusher(p);
}

void BehaviourComboFirst(OnFieldObject &p) {
  if (!LegDone(p))
    return;
  // 0 fires out, 1 blocks the shared defender, 2 chips him before switching, 3 and 4 leave him and
  // block altTarget from 3 yards past scrimmage.
  switch (ComboBlockDecision(p)) {
  case 0:
    FireOutWithoutTarget(p);
    break;
  case 1:
    EngageFullBlock(p);
    break;
  case 2:
    EngageOpponent(p, BehaviourComboSwitch, kChipEngageTicks);
    break;
  default:
    p.assignTarget = p.altTarget;
    GoTo(p, Play().scrimmageX + MirrorByDirection(3 * kYard), p.posY);
    StartTargetBlock(p);
    break;
  }
}

void BehaviourComboSecond(OnFieldObject &p) {
  if (!LegDone(p))
    return;
  // The second blocker answers the same decision: 1 moves him to altTarget, 2 and 3 keep him on
  // the shared defender, 0 and 4 fire out.
  switch (ComboBlockDecision(p)) {
  case 1:
    p.assignTarget = p.altTarget;
    EngageFullBlock(p);
    break;
  case 2:
  case 3:
    EngageFullBlock(p);
    break;
  default:
    FireOutWithoutTarget(p);
    break;
  }
}

void BehaviourChipThenSwitch(OnFieldObject &p) {
  if (LegDone(p))
    EngageOpponent(p, BehaviourChipSwitch, kChipEngageTicks);
}

void BehaviourComboSwitch(OnFieldObject &p) {
  // Installed as the after-engage behaviour of a chip, so it runs once that engage ends.
  p.assignTarget = p.altTarget;
  EngageFullBlock(p);
}

void BehaviourChipSwitch(OnFieldObject &p) { BehaviourComboSwitch(p); }

} // namespace hm
