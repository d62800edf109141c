/*
 * Drives the play-script interpreter through StartSlotScript, ResumePlayScript and TickPlayers,
 * using scripts built byte by byte in a player's assignment. Each test checks what the interpreter
 * leaves on the player: targets, speeds, radii, marks, the command it installs and where the
 * cursor stops. The script bytes are the cursor's only input, and they must never be read or
 * written past their 50 bytes. The set chosen by side 1 picks among the alternatives of a choose
 * opcode, and the direction of play decides which way the move offsets point. The last test runs
 * every script in the play tables under every set.
 */
#include "field/play_script.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "field/behaviour.h"
#include "field/movement_commands.h"
#include "playbook/play_tables.h"
#include "tests/field/field_fixture.h"

namespace hm {
namespace {

class PlayScriptTest : public FieldTest {
 protected:
  // Every player starts with CommandStop, so a check that the command is unchanged means the
  // script installed nothing.
  void SetUp() override {
    FieldTest::SetUp();
    NumberRecords();
    for (int i = 1; i < kObjectCount; ++i) Obj(i).commandTick = CommandStop;
    behaviourRuns_ = 0;
  }
  // Counts behaviour ticks, so the test can see that the behaviour runs once per TickPlayers after
  // the script ends.
  static void CountingBehaviour(OnFieldObject&) { ++behaviourRuns_; }
  static int behaviourRuns_;
};
int PlayScriptTest::behaviourRuns_ = 0;

TEST_F(PlayScriptTest, OpcodeTwoRunsOneAlternativeByTheDefencesSet) {
  struct Case {
    int set;
    int alternative;
  };
  // The set's value picks the alternative: 0x103 picks the same one as 3, and sets 6 and 9 fall
  // back to alternative 0.
  const Case cases[] = {{3, 3}, {0x103, 3}, {5, 5}, {6, 0}, {9, 0}};
  for (const Case& c : cases) {
    SetUp();
    Playbooks().sides[1].currentSet = static_cast<int16_t>(c.set);
    // Six alternatives of 7 bytes, each opcode 4 with its own distance and
    // four nops; opcode 5 (open mark) after the last one.
    OnFieldObject& p = Obj(3);
    PlayAssignment* a = AssignmentOf(p);
    a->script = Bytes<kScriptBytes>{};
    // Each alternative is opcode 4 with its distance in quarter yards, an operand of 2 and four
    // nops, 7 bytes in all, so alternative k starts at byte 1 + 7k.
    a->script[0] = kOpChoose;
    for (int k = 0; k < 6; ++k) {
      const int at = 1 + 7 * k;
      a->script[static_cast<size_t>(at)] = 4;
      a->script[static_cast<size_t>(at + 1)] = static_cast<uint8_t>(10 + k);
      a->script[static_cast<size_t>(at + 2)] = 2;
      for (int n = 3; n < 7; ++n) a->script[static_cast<size_t>(at + n)] = 35;
    }
    a->script[43] = kOpOpenMark;
    a->script[44] = kScriptEndByte;
    StartSlotScript(p);
    // For set 5 the distance is 15 quarter yards, that is 15 * kYard / 4.
    EXPECT_EQ(p.scriptDistance, (10 + c.alternative) * kYard / 4) << c.set;
    EXPECT_EQ(p.playerMarks & kMarkOpen, 0) << c.set;  // nothing after the alternative runs
    EXPECT_FALSE(p.scriptFlags & kScriptRunning) << c.set;
    // An end byte must now sit right after the chosen alternative. For alternative 5 that byte is
    // 43, where the open mark was, and this is why no open mark is set.
    EXPECT_EQ(a->script[static_cast<size_t>(1 + 7 * c.alternative + 7)], kScriptEndByte) << c.set;
  }
}

TEST_F(PlayScriptTest, MoveOpcodesTargetByTheDirectionOfPlay) {
  struct Case {
    uint8_t op;
    uint8_t direction;
    int8_t dx, dy;
    Fixed wantX, wantY;
    Fixed exit;
  };
  // Scrimmage at (10, 5) yd, the player at (4, -3) yd.
  const Case cases[] = {
      {21, 1, 8, -4, 8 * kYard, 6 * kYard, 0},
      {21, 0, 8, -4, 12 * kYard, 4 * kYard, 0},
      {22, 1, 8, -4, 2 * kYard, -2 * kYard, 0},
      {23, 0, -8, 4, 8 * kYard, -2 * kYard, 0},
      {25, 0, 8, 0, 12 * kYard, 5 * kYard, 11263},
      {26, 0, 4, 4, 5 * kYard, -2 * kYard, 11263},
      {27, 1, 4, 4, 9 * kYard, -4 * kYard, 11263},
  };
  for (const Case& c : cases) {
    SetUp();
    Play().scrimmageX = 10 * kYard;
    Play().scrimmageY = 5 * kYard;
    Play().playDirection = c.direction;
    OnFieldObject& p = Scripted(2, {c.op, static_cast<uint8_t>(c.dx), static_cast<uint8_t>(c.dy), kScriptEndByte});
    p.posX = 4 * kYard;
    p.posY = -3 * kYard;
    StartSlotScript(p);
    EXPECT_EQ(p.targetX, c.wantX) << int(c.op) << " " << int(c.direction);
    EXPECT_EQ(p.targetY, c.wantY) << int(c.op) << " " << int(c.direction);
    EXPECT_EQ(p.desiredSpeed, p.topSpeed);
    EXPECT_EQ(p.exitSpeed, c.exit);
    // Cursor 3 is just past the opcode and its two operands, so the move yields before the end
    // byte is read.
    EXPECT_EQ(p.scriptCursor, 3);  // yielded before the end byte
    EXPECT_TRUE(p.scriptFlags & kScriptRunning);
  }
  // A target a yard beyond the end line is pulled 3 yards inside it.
  SetUp();
  Play().scrimmageX = 40 * kYard;
  // 84 quarter yards is 21 yards, which puts the target at 61 yards from a scrimmage spot of 40.
  OnFieldObject& p = Scripted(2, {21, 84, 0, kScriptEndByte});
  StartSlotScript(p);
  EXPECT_EQ(p.targetX, kEndLineX - 3 * kYard);
}

TEST_F(PlayScriptTest, TwoLegsThenTheBehaviourEveryTick) {
  Play().scrimmageX = 0;
  // Two moves of (5, 0) and then (5, 5) yards from a scrimmage spot at 0. Cursor 6 is where the
  // second move has been read, so it marks the first leg as done.
  OnFieldObject& p = Scripted(4, {21, 20, 0, 21, 20, 20, kScriptEndByte});
  p.behaviourTick = CountingBehaviour;
  StartSlotScript(p);
  int firstLegDone = -1;
  int ended = -1;
  // The loop is bounded at 200 ticks so that a script that never ends fails the test instead of
  // hanging it.
  for (int t = 0; t < 200 && ended < 0; ++t) {
    TickPlayers();
    if (firstLegDone < 0 && p.scriptCursor == 6) firstLegDone = t;
    if (!(p.scriptFlags & kScriptRunning)) ended = t;
  }
  ASSERT_GT(firstLegDone, 0);
  ASSERT_GT(ended, firstLegDone);
  EXPECT_NEAR(p.posX, 5 * kYard, kYard);
  EXPECT_NEAR(p.posY, 5 * kYard, kYard);
  // A finished script leaves IdleCommand in place, while the behaviour set on the player keeps
  // running each tick.
  EXPECT_EQ(p.commandTick, &IdleCommand);
  const int runs = behaviourRuns_;
  TickPlayers();
  TickPlayers();
  EXPECT_EQ(behaviourRuns_, runs + 2);
}

TEST_F(PlayScriptTest, ReleaseWithAnOpponentNearStartsNoLeg) {
  // Opcode 24 with operands (8, 0), followed by the open-mark opcode 5.
  OnFieldObject& p = Scripted(5, {24, 8, 0, 5, kScriptEndByte});
  p.posX = 0;
  Obj(17).posX = 2 * kYard;
  // The pair cache has to be rebuilt so that nearbyMask shows the opponent 2 yards away.
  UpdatePairCache();
  ASSERT_NE(p.nearbyMask & Obj(17).ownBit, 0u);
  StartSlotScript(p);
  // With an opponent near, opcode 24 ends the script at once, so the open mark after it never
  // runs.
  EXPECT_EQ(p.playerMarks & kMarkOpen, 0);  // nothing after it ran
  EXPECT_FALSE(p.scriptFlags & kScriptRunning);
  EXPECT_EQ(p.commandTick, &CommandStop);  // the command in place runs on
  EXPECT_EQ(p.targetX, 0);
  // When that command resumes the script, the script ends.
  ResumePlayScript(p);
  EXPECT_EQ(p.commandTick, &IdleCommand);

  // No opponent near: a move like opcode 22.
  OnFieldObject& q = Scripted(6, {24, 8, 0, kScriptEndByte});
  q.nearbyMask = 0;
  StartSlotScript(q);
  // The move goes 8 quarter yards, that is 2 yards, from the player's own spot.
  EXPECT_EQ(q.targetX, q.posX + 2 * kYard);
  EXPECT_EQ(q.commandTick, &MoveTick);
}

TEST_F(PlayScriptTest, EditorDataAndUnknownBytesAreSteppedOver) {
  OnFieldObject& p =
      Scripted(7, {82, 5, 5, 5, 5, 5, 5, 84, 5, 5, 85, 5, 5, 99, 35, 3, kOpOpenMark, kScriptEndByte});
  StartSlotScript(p);
  EXPECT_EQ(p.playerMarks & kMarkOpen, kMarkOpen);
  EXPECT_TRUE(p.scriptFlags & kScriptFollowPath);
  EXPECT_EQ(p.scriptCursor, 18);
  EXPECT_FALSE(p.scriptFlags & kScriptRunning);
}

// Scripts that run off their 50 bytes end there: nothing past them is read
// or written.
TEST_F(PlayScriptTest, ScriptsNeverLeaveTheirFiftyBytes) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;  // the rest of the 50 are nops
    uint8_t endCursor;
  };
  // The 50th byte is opcode 21, so its two operands would fall at bytes 50 and 51.
  std::vector<uint8_t> opAtTheEnd(49, 35);
  opAtTheEnd.push_back(21);  // its operands would lie past the script
  // A choose opcode at byte 41 whose chosen alternative and end byte would reach past byte 50.
  std::vector<uint8_t> choiceTooLate(40, 35);
  choiceTooLate.push_back(kOpChoose);
  const Case cases[] = {
      {"no end byte", std::vector<uint8_t>(50, 35), 50},
      {"operands past the end", opAtTheEnd, 49},
      {"choice whose end byte lies past", choiceTooLate, 41},
  };
  for (const Case& c : cases) {
    SetUp();
    // Set 2 gives the choose opcode an alternative to pick.
    Playbooks().sides[1].currentSet = 2;
    PlayAssignment& a = Playbooks().offense[7];
    a.script = Bytes<kScriptBytes>{};
    std::memcpy(a.script.data(), c.bytes.data(), c.bytes.size());
    // A marker value, so that any write to the assignment, this field included, shows up in the
    // byte comparison below.
    a.scriptPos = 0x5A;
    const PlayAssignment before = a;
    OnFieldObject& p = Obj(8);
    StartSlotScript(p);
    EXPECT_FALSE(p.scriptFlags & kScriptRunning) << c.what;
    // The cursor stops at 50 for a script with no end byte, at 49 when an opcode's operands would
    // run past the end, and at 41, just past the choose opcode, when the choice would run past.
    EXPECT_EQ(p.scriptCursor, c.endCursor) << c.what;
    EXPECT_EQ(p.commandTick, &IdleCommand) << c.what;
    EXPECT_EQ(std::memcmp(&before, &a, sizeof(a)), 0) << c.what;
  }
}

TEST_F(PlayScriptTest, HoldCommandsReleaseOnTheTickAfterTheirDelay) {
  struct Case {
    uint8_t op;
    int delay;
  };
  const Case cases[] = {{28, 0}, {28, 10}, {29, 0}, {29, 10}, {31, 3}};
  for (const Case& c : cases) {
    SetUp();
    const uint8_t delay = static_cast<uint8_t>(c.delay);
    // 28 and 31 go straight on and are followed by a yield; 29 yields itself.
    OnFieldObject& p = c.op == 28   ? Scripted(6, {c.op, 0, delay, 1, kOpOpenMark, kScriptEndByte})
                       : c.op == 31 ? Scripted(6, {c.op, delay, 1, kOpOpenMark, kScriptEndByte})
                                    : Scripted(6, {c.op, delay, kOpOpenMark, kScriptEndByte});
    StartSlotScript(p);
    const ObjectFn hold = p.commandTick;
    // Not holding the ball: the count waits.
    for (int t = 0; t < 5; ++t) TickPlayers();
    EXPECT_EQ(p.commandTick, hold);
    p.sideFlags |= kSideCarrier;
    int released = 0;
    for (int t = 1; t <= 20 && released == 0; ++t) {
      TickPlayers();
      if (p.commandTick != hold) released = t;
    }
    // With a delay of d the command is replaced on tick d + 1, so a delay of 0 releases on the
    // first tick.
    EXPECT_EQ(released, c.delay + 1) << int(c.op) << " " << c.delay;
    TickPlayers();
    // The release writes the play tick it happened on into ballReleaseTick.
    EXPECT_EQ(Play().ballReleaseTick, Play().playTick - 1) << int(c.op);
    EXPECT_EQ(p.playerMarks & kMarkOpen, kMarkOpen) << int(c.op);  // the script went on
  }
}

TEST_F(PlayScriptTest, WaitResumesAfterItsTicks) {
  struct Case {
    int ticks;
    int resumedOn;
  };
  // A wait of n ticks resumes on tick n + 1: 0 resumes on tick 1 and 3 on tick 4.
  const Case cases[] = {{0, 1}, {3, 4}};
  for (const Case& c : cases) {
    SetUp();
    OnFieldObject& p = Scripted(9, {20, static_cast<uint8_t>(c.ticks), kOpOpenMark, kScriptEndByte});
    StartSlotScript(p);
    int resumed = 0;
    for (int t = 1; t <= 10 && resumed == 0; ++t) {
      TickPlayers();
      if (p.playerMarks & kMarkOpen) resumed = t;
    }
    EXPECT_EQ(resumed, c.resumedOn) << c.ticks;
  }
}

TEST_F(PlayScriptTest, BehaviourOpcodesSetTheirRadiiAndYield) {
  struct Case {
    uint8_t op;
    Fixed nearRadius, farRadius;
    bool yields;
  };
  const Case cases[] = {
      {41, 3 * kYard, 7 * kYard, true},  {42, 3 * kYard, 5 * kYard, false}, {43, 6 * kYard, 10 * kYard, false},
      {44, 2 * kYard, 5 * kYard, false}, {45, 5 * kYard, 10 * kYard, false}, {52, 5 * kYard, 10 * kYard, true},
      {56, 5 * kYard, 10 * kYard, true}, {76, 5 * kYard, 10 * kYard, true},
  };
  for (const Case& c : cases) {
    SetUp();
    OnFieldObject& p = Scripted(3, {c.op, 0, kOpOpenMark, kScriptEndByte});
    // nearRadius is preset to 5 yards, so an opcode that does not change it still reads 5 yards.
    p.nearRadius = 5 * kYard;
    StartSlotScript(p);
    EXPECT_EQ(p.nearRadius, c.nearRadius) << int(c.op);
    EXPECT_EQ(p.farRadius, c.farRadius) << int(c.op);
    // Opcodes 41, 52, 56 and 76 leave the script running, and the others run straight on to the
    // end byte.
    EXPECT_EQ((p.scriptFlags & kScriptRunning) != 0, c.yields) << int(c.op);
  }
  // Block facing turns with the side that runs toward -x.
  SetUp();
  Play().playDirection = 1;
  OnFieldObject& p = Scripted(3, {47, kScriptEndByte});
  StartSlotScript(p);
  EXPECT_EQ(p.assignHeading, 0xC000);
}

TEST_F(PlayScriptTest, PlayOverEndsAScriptAtOnce) {
  OnFieldObject& p = Scripted(3, {kOpOpenMark, kScriptEndByte});
  // The play-over bit is set before the script starts, so not even its first opcode runs.
  Play().playResult.Set(kResultPlayOver.byte, kResultPlayOver.bit);
  StartSlotScript(p);
  EXPECT_EQ(p.playerMarks, 0);
  EXPECT_EQ(p.commandTick, &IdleCommand);
}

// Every script of the play tables, with every choice of alternative, runs
// to its end byte inside its 50 bytes when each command it starts is taken
// as done at once.
TEST_F(PlayScriptTest, EveryCompiledScriptEndsInsideItsBytes) {
  IndexOffensePlays();
  IndexDefensePlays();
  int scripts = 0;
  // CopyOffenseScript or CopyDefenseScript fills a buffer, and LoadScriptFromBuffer puts it into
  // the assignment of offence slot 2, which Obj(3) runs. Indexes whose copy fails are skipped.
  auto runAll = [&](bool defence, int index) {
    if (!(defence ? CopyDefenseScript(index) : CopyOffenseScript(index))) return;
    for (int set = 0; set < 6; ++set) {
      Playbooks().sides[1].currentSet = static_cast<int16_t>(set);
      PlayAssignment& a = Playbooks().offense[2];
      LoadScriptFromBuffer(a);
      OnFieldObject& p = Obj(3);
      p.scriptFlags = 0;
      p.commandFlags = 0;
      StartSlotScript(p);
      // Each resume stands for the current command finishing at once, and 60 resumes bound a
      // script that loops.
      for (int n = 0; n < 60 && (p.scriptFlags & kScriptRunning); ++n) ResumePlayScript(p);
      ASSERT_FALSE(p.scriptFlags & kScriptRunning) << (defence ? "defence " : "offence ") << index;
      ASSERT_GT(p.scriptCursor, 0);
      // The byte just before the cursor must be the end byte, which proves the script ended on it
      // and not by running off its 50 bytes.
      ASSERT_EQ(a.script[static_cast<size_t>(p.scriptCursor - 1)], kScriptEndByte)
          << (defence ? "defence " : "offence ") << index << " set " << set;
    }
    ++scripts;
  };
  for (int i = 0; i < kOffenseScriptRoom; ++i) {
    if (Playbooks().offenseScripts[static_cast<size_t>(i)] != nullptr) runAll(false, i);
  }
  for (int i = 0; i < kDefenseScriptRoom; ++i) {
    if (Playbooks().defenseScripts[static_cast<size_t>(i)] != nullptr) runAll(true, i);
  }
  EXPECT_GT(scripts, 100);
}

}  // namespace
}  // namespace hm
