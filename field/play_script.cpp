/*
 * Interprets a player's play script one opcode at a time. RunPlayScript reads an opcode, copies as
 * many operand bytes as the shared opcode table gives it, and passes them to Execute. Execute
 * either sets fields and starts a behaviour, or hands the player to a movement command and yields.
 * The loop goes on only while the running bit of scriptFlags and the run-now bit of commandFlags
 * are both set. A yield clears run-now so the loop stops, and ResumePlayScript sets it again once
 * the command is done. RunCommandOrControl is the per-tick entry that runs the command or the
 * human controls.
 */
#include "field/play_script.h"

#include "field/behaviour.h"
#include "field/field_hooks.h"
#include "field/movement_commands.h"
#include "playbook/play_setup.h"
#include "playbook/script_code.h"

namespace hm {

namespace {

constexpr uint32_t kFirstSideBits = 0x00000FFEu;   // records 1-11
constexpr uint32_t kSecondSideBits = 0x007FF000u;  // records 12-22

// The operand bytes of an opcode: how many the shared opcode table gives it
// (none for a byte that is no opcode).
int OperandCount(uint8_t code) {
  const OpcodeInfo* info = FindOpcode(code);
  return info == nullptr ? 0 : static_cast<int>(info->operands.size());
}

// True when p's nearbyMask has any record of the other side: a second-side player tests the first
// side's bits, and any other player tests the second side's.
bool OpponentNear(const OnFieldObject& p) {
  return (p.nearbyMask & (p.IsSecondSide() ? kFirstSideBits : kSecondSideBits)) != 0;
}

// Opcode 2: one of six 7-byte alternatives by the defence's set; the byte
// after it becomes the end byte. False when the alternative or its end byte
// would lie past the script's bytes.
bool ChooseAlternative(OnFieldObject& p) {
  // Flipping the low bit of offenseSide gives the defending side: an offence of 1 makes side 0 the
  // defence, and 0 makes side 1 the defence.
  const int defenseSide = (Play().offenseSide & 1) ^ 1;
  int v = Playbooks().sides[static_cast<size_t>(defenseSide)].currentSet.Get() & 0xFF;
  if (v >= kChooseAlternatives) v = 0;
  // The cursor already points just past the opcode. For set 2 the alternative starts 14 bytes
  // after it, and its end byte goes 21 bytes after it.
  const int start = p.scriptCursor + kChooseAlternativeBytes * v;
  const int end = start + kChooseAlternativeBytes;
  if (end >= kScriptBytes) return false;
  // p.script points into the slot's assignment bytes (see StartSlotScript), so this end byte is
  // written into those bytes and cuts off the alternatives that follow the chosen one.
  p.script[end] = kScriptEndByte;
  p.scriptCursor = static_cast<uint8_t>(start);
  return true;
}

// Runs one opcode on operands that are already copied and zero-filled. A case ending in
// YieldPlayScript stops the interpreter loop until its command resumes the script; any other case
// lets the loop read the next opcode in the same call.
void Execute(OnFieldObject& p, uint8_t op, const int8_t* a) {
  const Fixed quarter = kYard / 4;
  switch (op) {
    case 1: YieldPlayScript(p); break;
    case 3: p.scriptFlags |= kScriptFollowPath; break;
    case 4:
      // The distance operand counts quarter yards, so an operand of 8 gives 2 yards.
      p.scriptDistance = a[0] * quarter;
      p.scriptAngle = CompassHeading(a[1]);
      break;
    case 5: p.playerMarks |= kMarkOpen; break;
    case 6: Play().sellFakeFlag = 1; break;
    case 14: HandOffToSlot(p, a[0]); break;
    case 15: StartSnapSet(p); break;
    case 20: WaitTicks(p, a[0]); YieldPlayScript(p); break;
    case 21: MoveToSpot(p, a[0], a[1]); YieldPlayScript(p); break;
    case 22: MoveBy(p, a[0], a[1]); YieldPlayScript(p); break;
    case 23: MoveToLine(p, a[0], a[1]); YieldPlayScript(p); break;
    case 24:
      if (OpponentNear(p)) {
        // The command in place runs on; when it resumes, the script ends.
        p.scriptFlags &= static_cast<uint8_t>(~kScriptRunning);
      } else {
        MoveBy(p, a[0], a[1]);
        YieldPlayScript(p);
      }
      break;
    case 25: MoveToSpotRunning(p, a[0], a[1]); YieldPlayScript(p); break;
    case 26: MoveByRunning(p, a[0], a[1]); YieldPlayScript(p); break;
    case 27: MoveToLineRunning(p, a[0], a[1]); YieldPlayScript(p); break;
    case 28: {
      const uint8_t kind = static_cast<uint8_t>(a[0]);
      // A kind of 0 or 1 is stored as it is, and 0x80 and 0xFF are widened to 0x8000 and 0xFFFF.
      // Any other byte leaves goalHeading unchanged before the hand-off.
      if (kind == 0 || kind == 1) p.goalHeading = kind;
      else if (kind == 0x80) p.goalHeading = 0x8000;
      else if (kind == 0xFF) p.goalHeading = 0xFFFF;
      HandOffWhenHolding(p, a[1]);
      break;
    }
    case 29:
      // Opcode 29 laterals with a target of 255, while opcode 30 takes its target from the second
      // operand.
      p.assignTarget = 255;
      LateralWhenHolding(p, a[0]);
      YieldPlayScript(p);
      break;
    case 30:
      p.assignTarget = static_cast<uint8_t>(a[1]);
      LateralWhenHolding(p, a[0]);
      YieldPlayScript(p);
      break;
    case 31: FakeWhenHolding(p, a[0]); break;
    case 32: ApproachHolderAndKick(p); YieldPlayScript(p); break;
    case 33:
      Play().kickKind = static_cast<uint8_t>(a[0]);
      ApproachBallAndKick(p);
      YieldPlayScript(p);
      break;
    case 34: WaitForBall(p); YieldPlayScript(p); break;
    case 40: StartReact(p); break;
    case 41:
      p.nearRadius = 3 * kYard;
      p.farRadius = 7 * kYard;
      p.behaviourTimer = 0;
      StartAwaitBall(p);
      YieldPlayScript(p);
      break;
    case 42:
      p.nearRadius = 3 * kYard;
      p.farRadius = 5 * kYard;
      StartOptionRun(p);
      break;
    case 43:
      p.nearRadius = 6 * kYard;
      StartQuarterback(p);
      break;
    case 44:
      p.nearRadius = 2 * kYard;
      p.farRadius = 5 * kYard;
      StartReceiver(p);
      break;
    case 45:
      p.nearRadius = 5 * kYard;
      p.behaviourTimer = 15;
      SetBlockFacing(p, 0x4000);
      StartFireOut(p);
      break;
    case 46:
      p.backpedalSpeed = 0;
      p.nearRadius = 5 * kYard;
      StartEscort(p);
      break;
    case 47:
    case 74:
      SetBlockFacing(p, 0x4000);
      p.nearRadius = 5 * kYard;
      StartPassSet(p);
      break;
    case 49: StartKickCoverage(p); break;
    case 50: StartSpy(p); break;
    // Zone coverage reads operands 4 and 5 here and operands 8 and 9 under opcode 54. Operands
    // beyond the table's count read as zero.
    case 51: StartZoneCoverage(p, static_cast<uint8_t>(a[4]), static_cast<uint8_t>(a[5])); break;
    case 52:
      StartPursue(p);
      WaitTicks(p, 15);
      YieldPlayScript(p);
      break;
    case 53:
    case 59:
    case 60: StartPursue(p); break;
    case 54: StartZoneCoverage(p, static_cast<uint8_t>(a[8]), static_cast<uint8_t>(a[9])); break;
    case 55: StartManCoverage(p, a[0]); break;
    case 56:
      p.scriptFlags |= kScriptFollowPath;
      StartPunter(p);
      YieldPlayScript(p);
      break;
    case 57:
      p.scriptFlags |= kScriptFollowPath;
      StartPuntReturnTeam(p);
      break;
    case 58: StartReturnTeam(p); break;
    case 61:
    case 62:
      p.goalHeading = 0xC000;
      StartLeadBlock(p, a);
      // The lead-block behaviour runs once in this same tick instead of waiting for the next one.
      RunBehaviour(p);
      break;
    case 75: StartSlidePassSet(p); break;
    case 126: EndPlayScript(p); break;
    default:
      // A blocking assignment (63-73) yields only when it reports that it started. A chip (76-80)
      // always runs under RunBehaviourUntilRunNow and then yields.
      if (op >= 63 && op <= 73) {
        if (StartBlockingAssignment(p, op, a)) YieldPlayScript(p);
      } else if (op >= 76 && op <= 80) {
        StartChip(p, op, a[0]);
        SetCommand(p, RunBehaviourUntilRunNow);
        YieldPlayScript(p);
      }
      // Anything else (35, the editor's 82, 84 and 85, unknown bytes) does
      // nothing beyond stepping over its operands.
      break;
  }
}

}  // namespace

// Worked example: c = 3 gives 0x6000, and gives 0xE000 when playDirection is 1.
Heading CompassHeading(int c) {
  if (c < 0 || c > 7) return 0xFFFF;
  return static_cast<Heading>(c * 0x2000 + (Play().playDirection == 1 ? 0x8000 : 0));
}

// A player with no assignment keeps his previous script and command untouched.
void StartSlotScript(OnFieldObject& p) {
  PlayAssignment* a = AssignmentOf(p);
  if (a == nullptr) return;
  p.script = a->script.data();
  p.scriptCursor = 0;
  StartPlayScript(p);
}

// Both bits have to be set, or RunPlayScript ends the script at once.
void StartPlayScript(OnFieldObject& p) {
  p.commandFlags |= kCommandRunNow;
  p.scriptFlags |= kScriptRunning;
  RunPlayScript(p);
}

// Leaves the running bit alone, so a script that opcode 24 stopped while its command ran ends here
// instead of carrying on.
void ResumePlayScript(OnFieldObject& p) {
  p.commandFlags |= kCommandRunNow;
  RunPlayScript(p);
}

void RunPlayScript(OnFieldObject& p) {
  // A stopped script, a finished play or a missing script all leave the player on the idle
  // command.
  if ((p.scriptFlags & kScriptRunning) == 0 || IsPlayOver() || p.script == nullptr) {
    EndPlayScript(p);
    return;
  }
  do {
    // Running off the script's bytes (no end byte, or operands past them)
    // ends it where it stands.
    if (p.scriptCursor >= kScriptBytes) {
      EndPlayScript(p);
      return;
    }
    const uint8_t op = p.script[p.scriptCursor];
    const int count = OperandCount(op);
    // Worked example: with the cursor at 47, an opcode with three operands needs bytes 47 to 50,
    // which is past a 50-byte script, so the script ends.
    if (p.scriptCursor + 1 + count > kScriptBytes) {
      EndPlayScript(p);
      return;
    }
    // At most 16 operands are copied, and those beyond the opcode's count stay zero.
    int8_t operands[16] = {};
    for (int k = 0; k < count && k < 16; ++k) operands[k] = static_cast<int8_t>(p.script[p.scriptCursor + 1 + k]);
    // The cursor moves past the operands before the opcode runs, so a command that resumes the
    // script later continues at the next opcode.
    p.scriptCursor = static_cast<uint8_t>(p.scriptCursor + 1 + count);
    // The choice is handled here rather than in Execute because it rewrites the cursor. The
    // continue goes to the loop test and then reads the chosen alternative.
    if (op == kOpChoose) {
      if (!ChooseAlternative(p)) {
        EndPlayScript(p);
        return;
      }
      continue;
    }
    Execute(p, op, operands);
  } while ((p.scriptFlags & kScriptRunning) && (p.commandFlags & kCommandRunNow));
}

// Clearing only run-now stops the loop but keeps the script alive for ResumePlayScript.
void YieldPlayScript(OnFieldObject& p) { p.commandFlags &= static_cast<uint8_t>(~kCommandRunNow); }

void EndPlayScript(OnFieldObject& p) {
  p.scriptFlags &= static_cast<uint8_t>(~kScriptRunning);
  SetCommand(p, IdleCommand);
}

void SetCommand(OnFieldObject& p, ObjectFn command) { p.commandTick = command; }

// The facing is given as if attacking toward +x, and 0x8000 is added for a player who attacks
// toward -x.
void SetBlockFacing(OnFieldObject& p, Heading angle) {
  p.assignHeading = static_cast<Heading>(angle + (AttacksTowardMinusX(p) ? 0x8000 : 0));
}

// Computer players just run their command. A human player first gets the live-carrier mark, which
// is held only while he carries a ball that is not dead, and then controller movement and buttons
// are applied. A human-steered player runs no command and may tackle only while the opponents have
// the ball; otherwise his command still runs.
void RunCommandOrControl(OnFieldObject& p) {
  if (!p.IsHuman()) {
    if (p.commandTick != nullptr) p.commandTick(p);
    return;
  }
  const PlayState& s = Play();
  if (p.IsCarrier() && (s.ballFlags & kBallDead) == 0) {
    p.playerMarks |= kMarkLiveCarrier;
  } else {
    p.playerMarks &= static_cast<uint8_t>(~kMarkLiveCarrier);
  }
  HumanMovement(p);
  HumanButtons(p);
  if (p.sideFlags & kSideHumanSteered) {
    if (OpponentsHaveBall(p)) {
      p.tackleFlags |= kTackleMayTackle;
    } else {
      p.tackleFlags &= static_cast<uint8_t>(~kTackleMayTackle);
    }
  } else if (p.commandTick != nullptr) {
    p.commandTick(p);
  }
}

}  // namespace hm
