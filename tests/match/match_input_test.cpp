/*
 * Checks how one controller reading (held keys, newly pressed keys or a joystick) becomes
 * controller 0's state in the play: the stick's angle and magnitude, the button and action bits,
 * the edge bits, and some changes to the match state. ApplyControllerReading writes into the
 * shared Play() and Match() state, so every test starts and ends with both reset. The camera
 * letters and the R and T keys depend on the free camera and replay flags, so those tests set the
 * flags before each reading.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "field/match_state.h"
#include "field/on_field.h"
#include "field/play_phases.h"
#include "framework/input_manager.h"
#include "match/match_input.h"

namespace hm {
namespace {

class MatchInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Field().Reset();
    Match().Reset();
  }
  void TearDown() override {
    Field().Reset();
    Match().Reset();
  }
  // Builds a reading with only the listed keys held. Nothing is marked as pressed, so tests of the
  // R and T keys fill the pressed array themselves.
  static ControllerReading Keys(std::initializer_list<uint8_t> held) {
    ControllerReading r;
    for (uint8_t k : held) r.held[k] = true;
    return r;
  }
  // Controller 0 is the only one a reading ever writes, as OnlyControllerZeroIsRead shows.
  static const ControllerState& Pad() { return Play().controllers[0]; }
};

TEST_F(MatchInputTest, StickCountsOnlyPastTheDeadZone) {
  struct Case {
    Fixed magnitude;
    Heading angle;
    uint8_t active;
    uint16_t bits;
    Fixed kept;
  };
  // A magnitude equal to kStickDeadZone is kept but not active; one unit more turns the stick on.
  // Heading 0x4000 reads as Right and 0x8000 as Down. Anything above 0x10000 is cut to 0x10000, so
  // 0x18000 keeps 0x10000.
  const Case cases[] = {
      {kStickDeadZone, 0x4000, 0, 0, kStickDeadZone},
      {kStickDeadZone + 1, 0x4000, 1, pad::kRight, kStickDeadZone + 1},
      // Between two sectors a stick gives both directions.
      {0x8000, 0x2000, 1, pad::kUp | pad::kRight, 0x8000},
      {0x8000, 0xE800, 1, pad::kUp | pad::kLeft, 0x8000},
      {0x18000, 0x8000, 1, pad::kDown, 0x10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.magnitude);
    ControllerState s;
    ApplyStick(s, c.angle, c.magnitude);
    EXPECT_EQ(s.stickActive, c.active);
    EXPECT_EQ(s.buttons, c.bits);
    EXPECT_EQ(s.stickMagnitude, c.kept);
  }
}

TEST_F(MatchInputTest, DirectionsDriveAtFullSpeedInEightWays) {
  struct Case {
    std::initializer_list<uint8_t> keys;
    Heading angle;
  };
  // Each eighth of a turn is 0x2000. PageUp reads as Up with Right and End as Down with Left
  // (0xA000). Up with Left and Right reads as plain Up, and Up with Down still gives a full-speed
  // heading of 0.
  const Case cases[] = {
      {{key::kUp}, 0x0000},
      {{key::kUp, key::kRight}, 0x2000},
      {{key::kPageUp}, 0x2000},
      {{key::kDown, key::kRight}, 0x6000},
      {{key::kEnd}, 0xA000},
      {{key::kLeft}, 0xC000},
      {{key::kUp, key::kDown}, 0x0000},
      {{key::kUp, key::kLeft, key::kRight}, 0x0000},
  };
  for (const Case& c : cases) {
    ApplyControllerReading(0, Keys(c.keys));
    EXPECT_EQ(Pad().stickActive, 1);
    EXPECT_EQ(Pad().stickMagnitude, 0x10000);
    EXPECT_EQ(Pad().stickAngle, c.angle);
  }
  // A joystick at 45 degrees is the same as Up and Right.
  ControllerReading stick;
  stick.joystick = true;
  // A negative y is upward, so (90, -90) lies halfway between Up and Right.
  stick.x = 90;
  stick.y = -90;
  ApplyControllerReading(0, stick);
  EXPECT_EQ(Pad().buttons & pad::kDirections, pad::kUp | pad::kRight);
  EXPECT_EQ(Pad().stickAngle, 0x2000);
  EXPECT_EQ(Pad().stickMagnitude, 0x10000);
  // Nothing held: no direction at all.
  ApplyControllerReading(0, ControllerReading{});
  EXPECT_EQ(Pad().stickActive, 0);
  EXPECT_EQ(Pad().stickMagnitude, 0);
}

TEST_F(MatchInputTest, CameraLettersCountOnlyInTheFreeCameraOrAReplay) {
  // Outside the free camera and replays the letters give no bits at all. Inside them, lower-case x
  // gives 0x0080 and upper-case X gives 0x0010.
  ApplyControllerReading(0, Keys({'x'}));
  EXPECT_EQ(Pad().buttons, 0);
  Match().state.freeCamera = 1;
  ApplyControllerReading(0, Keys({'x'}));
  EXPECT_EQ(Pad().buttons, 0x0080);
  ApplyControllerReading(0, Keys({'X'}));
  EXPECT_EQ(Pad().buttons, 0x0010);
  // The free camera leaves the stick alone: the arrows fly the camera.
  ApplyControllerReading(0, Keys({key::kUp}));
  EXPECT_EQ(Pad().stickActive, 0);
  Match().state.freeCamera = 0;
  Match().state.replayActive = 1;
  ApplyControllerReading(0, Keys({'Z'}));
  EXPECT_EQ(Pad().buttons, 0x0400);
}

TEST_F(MatchInputTest, KeysGiveButtonsActionsAndEdges) {
  // On a first reading nothing was held before, so every button also counts as pressed. Space sets
  // two action bits here, F5 and 'c' add one each.
  ApplyControllerReading(0, Keys({key::kSpace, uint8_t(key::kF1 + 4), 'c'}));
  EXPECT_EQ(Pad().buttons, pad::kFirstButton | pad::kF5 | pad::kCameraKey);
  EXPECT_EQ(Pad().pressed, Pad().buttons);
  EXPECT_EQ(Pad().actions, (1u << 0) | (1u << 1) | (1u << 11) | (1u << 13));
  // Held on: no longer new.
  ApplyControllerReading(0, Keys({key::kSpace, uint8_t(key::kF1 + 7)}));
  EXPECT_EQ(Pad().pressed, pad::kF8);
  // Shift, '3' and F12 give no direction or named button: they set actions 10, 12 and 6, and the
  // button bits become 0x8000.
  ApplyControllerReading(0, Keys({key::kLeftShift, '3', key::kF12}));
  EXPECT_EQ(Pad().actions, (1u << 10) | (1u << 12) | (1u << 6));
  EXPECT_EQ(Pad().buttons, 0x8000);
}

TEST_F(MatchInputTest, OnlyControllerZeroIsRead) {
  // A reading for controller 1 leaves every controller, including controller 0, at its default.
  ApplyControllerReading(1, Keys({key::kUp, key::kSpace}));
  for (const ControllerState& c : Play().controllers) EXPECT_EQ(c, ControllerState{});
}

TEST_F(MatchInputTest, RandTKeysEndAReplayAndAskForATimeOut) {
  ControllerReading r;
  r.pressed['r'] = true;
  Play().playPhase = kPhaseAfterPlay;
  // Pressing 'r' acts only during a replay: it clears replayActive and moves the play to
  // kPhaseNextPlay.
  ApplyControllerReading(0, r);  // no replay: nothing to end
  EXPECT_EQ(Play().playPhase, kPhaseAfterPlay);
  Match().state.replayActive = 1;
  ApplyControllerReading(0, r);
  EXPECT_EQ(Match().state.replayActive, 0);
  EXPECT_EQ(Play().playPhase, kPhaseNextPlay);
  ControllerReading t;
  t.pressed['t'] = true;
  ApplyControllerReading(0, t);
  EXPECT_EQ(Match().state.timeOutRequested, 1);
}

}  // namespace
}  // namespace hm
