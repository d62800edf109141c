/*
 * Tests how a human controller's player changes hands: switching along the side, taking over,
 * going to the player nearest the ball, the pass-apex handover, stick steering, and button mapping
 * by phase. The fixture spaces every record 2 yd apart along the x axis on y = 0, and the
 * nearest-player cases rely on that layout. Drive links a player and a controller in both
 * directions and marks the player human. Each test then calls one control function and checks
 * which player the controller holds afterwards and how that player's flags changed.
 */
#include <gtest/gtest.h>

#include "field/ball_handling.h"
#include "field/human_control.h"
#include "field/play_phases.h"
#include "field_fixture.h"

namespace hm {
namespace {

class HumanControlTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    NumberRecords();
    // Record i stands at (i - 11) * 2 yd: record 1 at -20 yd, record 11 at 0, record 12 at +2 yd
    // and record 22 at +22 yd.
    for (int i = 1; i < kObjectCount; ++i) Place(i, (i - 11) * 2 * kYard, 0);
    Refresh();
  }
  // Three fields must agree: the human side flag, the player's controller number, and the
  // controller's controlled-object slot. The mapping test further down sets only the slot.
  static void Drive(int index, int controller) {
    Obj(index).sideFlags |= kSideHuman;
    Obj(index).controller = static_cast<uint8_t>(controller);
    Play().controlledObject[static_cast<size_t>(controller)] = static_cast<uint8_t>(index);
  }
};

TEST_F(HumanControlTest, SwitchingSkipsHumansAndWrapsWithinTheSide) {
  Drive(14, 0);
  Drive(15, 1);  // another human on the same side
  // Record 15 is driven by controller 1, so switching from 14 must pass over it to 16. The human
  // flag must move from 14 to 16 along with the controller.
  NextPlayer(Obj(14), 0);
  EXPECT_EQ(Play().controlledObject[0], 16) << "15 is somebody else's";
  EXPECT_EQ(Obj(14).sideFlags & kSideHuman, 0);
  EXPECT_NE(Obj(16).sideFlags & kSideHuman, 0);
  Drive(22, 2);
  NextPlayer(Obj(22), 0);
  // Record 22 is the last of records 12-22, so the next player wraps to 12, and the previous
  // player from 12 wraps back to 22.
  EXPECT_EQ(Play().controlledObject[2], 12) << "22 wraps to 12";
  PreviousPlayer(Obj(12), 0);
  EXPECT_EQ(Play().controlledObject[2], 22) << "12 wraps back to 22";
  // The offence's primary controller keeps his player.
  Drive(6, 3);
  NextPlayer(Obj(6), 1);
  EXPECT_EQ(Play().controlledObject[3], 6);
}

// A controller takes over only from a player it drives: one that drives
// nobody changes nothing.
TEST_F(HumanControlTest, TakingOverNeedsAControllerThatDrivesSomebody) {
  PlayState& s = Play();
  // A nonzero lockout shows which call took effect: the takeover that fails leaves it at 5, and
  // the takeover that succeeds clears it.
  Obj(8).ballLockout = 5;
  TakeOverPlayer(Obj(8), 1);
  EXPECT_EQ(s.controlledObject[1], 0);
  EXPECT_EQ(Obj(8).sideFlags & kSideHuman, 0);
  EXPECT_EQ(Obj(8).ballLockout, 5);
  Drive(7, 1);
  // Now that controller 1 drives 7, the takeover moves everything to 8: the slot, the human flag,
  // the controller number and a cleared lockout. Record 7 loses its human flag.
  TakeOverPlayer(Obj(8), 1);
  EXPECT_EQ(s.controlledObject[1], 8);
  EXPECT_NE(Obj(8).sideFlags & kSideHuman, 0);
  EXPECT_EQ(Obj(8).controller, 1);
  EXPECT_EQ(Obj(8).ballLockout, 0);
  EXPECT_EQ(Obj(7).sideFlags & kSideHuman, 0);
}

TEST_F(HumanControlTest, TheNearestToTheBallTakesOver) {
  PlayState& s = Play();
  Drive(20, 0);
  // A ball in the air: nearest to where it comes down.
  s.ballFlags = 0;
  // The landing point is at record 13's x, which is +4 yd, with y one yard off the line. All
  // players stand on y = 0, so 13 is still the nearest.
  Obj(kBallIndex).targetX = Obj(13).posX;
  Obj(kBallIndex).targetY = kYard;
  TakeNearestToBall(Obj(20));
  EXPECT_EQ(s.controlledObject[0], 13);
  // The offence carries it: nearest to the carrier.
  s.ballFlags = kBallHeld;
  // The carrier, record 3, stands at -16 yd. Among records 12-22, record 12 at +2 yd is the
  // closest to him, so the test expects 12.
  s.ballCarrier = 3;
  TakeNearestToBall(Obj(13));
  EXPECT_EQ(s.controlledObject[0], 12);
  // His own side has it: nothing.
  s.ballCarrier = 16;
  TakeNearestToBall(Obj(12));
  EXPECT_EQ(s.controlledObject[0], 12);
}

TEST_F(HumanControlTest, ThePassersControllerTakesTheReceiverAtTheApex) {
  PlayState& s = Play();
  s.receiverList[0] = 9;
  s.receiverCount = 1;
  s.receiverCursor = 0;
  s.lastCarrier = 6;
  Drive(6, 0);
  // The passer is lastCarrier 6 and the receiver comes from receiverList[receiverCursor]. Without
  // the forward-pass result bit, controller 0 stays on 6.
  PassApexHandOver();
  EXPECT_EQ(s.controlledObject[0], 6) << "no forward pass";
  s.playResult.Set(kResultForwardPass.byte, kResultForwardPass.bit);
  // With the follow-path script flag the catcher is left to his script. With only kScriptRunning
  // set, the next call hands controller 0 to him.
  Obj(9).scriptFlags = kScriptRunning | kScriptFollowPath;
  PassApexHandOver();
  EXPECT_EQ(s.controlledObject[0], 6) << "a scripted catcher keeps his script";
  Obj(9).scriptFlags = kScriptRunning;
  PassApexHandOver();
  EXPECT_EQ(s.controlledObject[0], 9);
}

TEST_F(HumanControlTest, TheStickSteersRelativeToTheCameraAndTheKickGuardHolds) {
  PlayState& s = Play();
  OnFieldObject& p = Obj(4);
  Drive(4, 0);
  p.ratedTopSpeed = 10000;
  p.topSpeed = 8000;
  p.backpedalSpeed = 500;
  s.playPhase = kPhaseLive;
  // Worked example: view rotation 0x4000 plus stick angle 0x1000 gives the expected desired
  // heading 0x5000. Magnitude 0x8000 is half of 0x10000, and 5000 is half the rated 10000. The top
  // speed is expected to rise from 8000 to the rated 10000, and backpedal to drop to 0.
  s.viewRotation = 0x4000;
  ControllerState& c = s.controllers[0];
  c.stickActive = 1;
  c.stickAngle = 0x1000;
  c.stickMagnitude = 0x8000;
  HumanMovement(p);
  EXPECT_NE(p.sideFlags & kSideHumanSteered, 0);
  EXPECT_EQ(p.topSpeed, 10000);
  EXPECT_EQ(p.backpedalSpeed, 0);
  EXPECT_EQ(p.desiredHeading, 0x5000);
  EXPECT_EQ(p.desiredSpeed, 5000);
  // Stick let go: he slows, running on straight.
  c.stickActive = 0;
  // The speed and heading are set to nonzero values so the test can show that, with the stick
  // idle, the desired heading copies the current 0x5100 while the desired speed falls to 0.
  p.speed = 3000;
  p.heading = 0x5100;
  HumanMovement(p);
  EXPECT_EQ(p.desiredSpeed, 0);
  EXPECT_EQ(p.desiredHeading, 0x5100);
  // Before the snap an offensive player stays put; a kick being set up is
  // left to the computer.
  s.playPhase = kPhaseAwaitSnap;
  c.stickActive = 1;
  HumanMovement(p);
  EXPECT_EQ(p.desiredSpeed, 0);
  s.playPhase = kPhaseLive;
  s.playKind = kPlayKindKickPending;
  p.roleCode = 0x0080;
  HumanMovement(p);
  EXPECT_EQ(p.desiredSpeed, 0);
}

}  // namespace
}  // namespace hm

namespace hm {
namespace {

// Holds the last kind passed to the audible callback. It stays -1 until NoteAudible runs.
int g_audible_kind = -1;
void NoteAudible(int kind) { g_audible_kind = kind; }

TEST_F(HumanControlTest, ButtonsByPhase) {
  PlayState& s = Play();
  Drive(6, 0);
  s.controllerRoleBits[0] = 1;  // the primary controller
  s.receiverList = {8, 9, 10, 0, 0, 0};
  s.receiverCount = 3;
  OnFieldObject& q = Obj(6);
  ControllerState& c = s.controllers[0];

  // Set for the snap: the snap button, a receiver picked, an audible.
  s.playPhase = kPhaseAwaitSnap;
  // Bit 0 is expected to count one snap, and bit 6 to move the receiver cursor to 2 among the
  // three listed receivers.
  c.tickNewActions = (1u << 0) | (1u << 6);
  HumanButtons(q);
  EXPECT_EQ(s.snapCount, 1);
  EXPECT_EQ(s.receiverCursor, 2);
  SetAudibleCall(NoteAudible);
  c.tickNewActions = (1u << 14) | (1u << 16);
  HumanButtons(q);
  EXPECT_EQ(g_audible_kind, 2) << "the highest audible bit wins";
  // Clearing the callback keeps later HumanButtons calls from writing into g_audible_kind.
  SetAudibleCall(nullptr);
  // A marked penalty holds every button.
  s.snapCount = 9;
  s.penaltyId = 1;
  c.tickNewActions = 1u << 0;
  HumanButtons(q);
  EXPECT_EQ(s.snapCount, 9);
}

TEST_F(HumanControlTest, TwoButtonsMapByPhaseAndPlayer) {
  PlayState& s = Play();
  s.controlledObject[0] = 6;
  Obj(6).burstTicks = 0;
  s.receiverCount = 2;
  struct Case {
    const char* what;
    uint8_t phase;
    int player;
    bool stick, b1, b2;
    uint32_t expected;
  } cases[] = {
      {"offence at the snap", kPhaseAwaitSnap, 6, false, true, true, 0x7},
      {"defence at the snap", kPhaseAwaitSnap, 16, false, true, false, 1u << 11},
      {"passer live", kPhaseLive, 6, false, true, true, (1u << 1) | (1u << 2) | (1u << 13)},
      {"defender live, stick pushed", kPhaseLive, 16, true, true, false, 1u << 17},
      {"defender live, stick idle", kPhaseLive, 16, false, true, false, 1u << 19},
      {"after the play", kPhaseWhistle, 6, false, true, true, 0},
  };
  for (const Case& c : cases) {
    s.playPhase = c.phase;
    s.controlledObject[0] = static_cast<uint8_t>(c.player);
    // The word starts at 0, so the comparison sees exactly the bits the mapping sets for this
    // phase, player, stick and button pair.
    uint32_t word = 0;
    MapControllerButtons(0, c.stick, &word, 2, c.b1, c.b2);
    EXPECT_EQ(word, c.expected) << c.what;
    uint32_t keyboard = 0;
    // The same inputs, with 1 in place of 2 as the fourth argument, must leave the word empty.
    MapControllerButtons(0, c.stick, &keyboard, 1, c.b1, c.b2);
    EXPECT_EQ(keyboard, 0u) << c.what << ": only a two-button joystick is mapped";
  }
}

}  // namespace
}  // namespace hm
