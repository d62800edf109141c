// The input manager polled over the platform's devices, fed by scripted
// host events: keys, typed text, the mouse record and the joystick switch.
#include "framework/input_manager.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "framework/application.h"
#include "host/headless/headless_host.h"
#include "platform/gf_devices.h"
#include "platform/gf_display.h"
#include "platform/gf_joystick.h"
#include "tests/platform/script_now.h"

namespace hm {
namespace {

namespace scan = host::scan;
constexpr int kKeyA = scan::kA;
constexpr int kKeyB = scan::kA + 1;
constexpr int kKeyC = scan::kA + 2;
constexpr int kKey2 = scan::k1 + 1;

class InputPollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::SetCurrent(&host_);
    GFClearError();
  }
  void TearDown() override {
    input_.reset();
    devices_.reset();
    SetControlsOption(kControlsKeyboard);
    host::SetCurrent(nullptr);
    GFClearError();
  }

  // Builds the devices in a 640x480 window and the input manager.
  void Start() {
    devices_ = std::make_unique<GFDevices>(&start_);
    ASSERT_TRUE(devices_->Complete());
    ASSERT_TRUE(devices_->GetDisplay()->SetMode(640, 480, 8, false));
    input_ = std::make_unique<PCInputManager>();
  }
  void Event(host::EventType type, int scancode = 0, int x = 0, int y = 0, int button = 0) {
    ScriptNow(host_, type, scancode, x, y, button);
  }
  void Down(int key) { Event(host::EventType::kKeyDown, key); }
  void Up(int key) { Event(host::EventType::kKeyUp, key); }
  // One pass of the main loop as the input sees it: the messages, then the
  // poll of the next tick.
  void Pass() {
    devices_->PumpMessage();
    input_->Poll();
  }
  // Every key code pressed at the last poll.
  std::vector<int> Pressed() const {
    std::vector<int> codes;
    for (int code = 0; code < 256; ++code) {
      if (input_->WasKeyPressed(static_cast<uint8_t>(code))) codes.push_back(code);
    }
    return codes;
  }
  std::string Typed() const {
    return std::string(input_->TypedText(), static_cast<size_t>(input_->TypedCount()));
  }
  const InputState& Mouse() const { return input_->Record(2); }

  host::HeadlessHost host_;
  StartRecord start_{"Input Test", nullptr};
  std::unique_ptr<GFDevices> devices_;
  std::unique_ptr<PCInputManager> input_;
};

TEST_F(InputPollTest, AKeyIsPressedAtOnePollDownWhileHeldAndUpAfterItsRelease) {
  Start();
  Down(kKeyA);
  Pass();
  EXPECT_EQ(Pressed(), std::vector<int>{'a'});
  EXPECT_TRUE(input_->IsKeyDown('a'));
  EXPECT_EQ(Typed(), "a");

  // Held, and repeated by the keyboard: down, never pressed again.
  host::Event repeat;
  repeat.type = host::EventType::kKeyDown;
  repeat.scancode = kKeyA;
  repeat.repeat = true;
  for (int pass = 0; pass < 3; ++pass) {
    host_.Script(host_.PresentCount(), repeat);
    Pass();
    EXPECT_TRUE(Pressed().empty());
    EXPECT_TRUE(input_->IsKeyDown('a'));
    EXPECT_EQ(Typed(), "");
  }

  Up(kKeyA);
  Pass();
  EXPECT_FALSE(input_->IsKeyDown('a'));
  EXPECT_TRUE(Pressed().empty());
}

// Keys go down one after another, each seen by a pass; the last one's press
// is what the last poll reports, and nothing else is pressed there. Its key
// code is the typed text, as for every pressed key but key code 0.
TEST_F(InputPollTest, EachNewPressIsReportedWhateverElseIsHeld) {
  struct Case {
    const char* name;
    std::vector<int> keys;
    int pressed;            // the key code pressed at the last poll, and typed; -1 none
    std::vector<int> down;  // key codes still down there, not pressed
  };
  const Case cases[] = {
      {"a letter", {kKeyA}, 'a', {}},
      {"Shift and 2", {scan::kLeftShift, kKey2}, '@', {key::kLeftShift}},
      {"Shift and a letter", {scan::kRightShift, kKeyA}, 'A', {key::kRightShift}},
      {"Space", {scan::kSpace}, ' ', {}},
      {"F12", {scan::kF12}, key::kF12, {}},
      {"the right arrow held, then a letter", {scan::kRight, kKeyA}, 'a', {key::kRight}},
      {"a letter held, then Escape", {kKeyA, scan::kEscape}, key::kEscape, {'a'}},
      {"an arrow held, then Escape", {scan::kUp, scan::kEscape}, key::kEscape, {key::kUp}},
      {"Ctrl held, then Escape", {scan::kLeftCtrl, scan::kEscape}, key::kEscape, {key::kCtrl}},
      {"Escape held, then a letter", {scan::kEscape, kKeyA}, 'a', {key::kEscape}},
      {"a letter held, then Shift", {kKeyA, scan::kLeftShift}, key::kLeftShift, {'a'}},
      {"a letter held, then F12", {kKeyB, scan::kF12}, key::kF12, {'b'}},
      {"Alt is the window's", {scan::kLeftAlt}, -1, {}},
      {"so is F10", {scan::kF1 + 9}, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    for (int key : c.keys) {
      Down(key);
      Pass();
    }
    EXPECT_EQ(Pressed(), c.pressed < 0 ? std::vector<int>{} : std::vector<int>{c.pressed});
    EXPECT_EQ(Typed(), c.pressed < 0 ? "" : std::string(1, static_cast<char>(c.pressed)));
    for (int code : c.down) EXPECT_TRUE(input_->IsKeyDown(static_cast<uint8_t>(code))) << code;
    if (c.pressed >= 0) {
      EXPECT_TRUE(input_->IsKeyDown(static_cast<uint8_t>(c.pressed)));
    }
    // Reported once: the next poll presses nothing.
    Pass();
    EXPECT_TRUE(Pressed().empty());
    input_.reset();
    devices_.reset();
  }
}

TEST_F(InputPollTest, KeysThatGoDownTogetherArePressedOneAPollInTurn) {
  Start();
  Down(kKeyA);
  Pass();
  // Three more in one frame, A still held: the pump hands them over one a
  // pass, and each is pressed at exactly one poll.
  Down(kKeyB);
  Down(scan::kEscape);
  Down(kKeyC);
  std::vector<std::vector<int>> pressed;
  std::string typed;
  for (int pass = 0; pass < 5; ++pass) {
    Pass();
    pressed.push_back(Pressed());
    typed += Typed();
  }
  const std::vector<std::vector<int>> expected = {{'b'}, {key::kEscape}, {'c'}, {}, {}};
  EXPECT_EQ(pressed, expected);
  EXPECT_EQ(typed, "b\x1b" "c");
  for (int code : {int{'a'}, int{'b'}, int{'c'}, int{key::kEscape}}) {
    EXPECT_TRUE(input_->IsKeyDown(static_cast<uint8_t>(code))) << code;
  }

  // Let go of Escape and press it again: a second press.
  Up(scan::kEscape);
  Pass();
  EXPECT_FALSE(input_->IsKeyDown(key::kEscape));
  Down(scan::kEscape);
  Pass();
  EXPECT_EQ(Pressed(), std::vector<int>{key::kEscape});
}

TEST_F(InputPollTest, TheMouseRecordHoldsButtonsPressesPositionAndMotion) {
  Start();
  Event(host::EventType::kMouseMove, 0, 100, 50);
  Pass();
  EXPECT_EQ(Mouse().x, 100);
  EXPECT_EQ(Mouse().y, 50);
  EXPECT_EQ(Mouse().motion_x, 100);  // from where the pointer started
  EXPECT_EQ(Mouse().held, 0);

  Event(host::EventType::kMouseDown, 0, 100, 50, 1);
  Pass();
  EXPECT_EQ(Mouse().held, InputState::kLeft);
  EXPECT_EQ(Mouse().Pressed(InputState::kLeft), InputState::kLeft);
  EXPECT_EQ(Mouse().motion_x, 0);
  Pass();
  EXPECT_EQ(Mouse().held, InputState::kLeft);
  EXPECT_EQ(Mouse().pressed, 0);

  // Two moves between polls add up; the right and middle buttons join.
  Event(host::EventType::kMouseMove, 0, 110, 45);
  Event(host::EventType::kMouseMove, 0, 130, 60);
  Event(host::EventType::kMouseDown, 0, 130, 60, 3);
  Pass();
  EXPECT_EQ(Mouse().x, 130);
  EXPECT_EQ(Mouse().y, 60);
  EXPECT_EQ(Mouse().motion_x, 30);
  EXPECT_EQ(Mouse().motion_y, 10);
  EXPECT_EQ(Mouse().pressed, InputState::kRight);
  Event(host::EventType::kMouseDown, 0, 130, 60, 2);
  Pass();
  EXPECT_EQ(Mouse().held, InputState::kLeft | InputState::kRight | InputState::kMiddle);
  EXPECT_EQ(Mouse().pressed, InputState::kMiddle);

  Event(host::EventType::kMouseMove, 0, 120, 70);
  Event(host::EventType::kMouseUp, 0, 120, 70, 1);
  Pass();
  EXPECT_EQ(Mouse().held, InputState::kRight | InputState::kMiddle);
  EXPECT_EQ(Mouse().pressed, 0);
  EXPECT_EQ(static_cast<int16_t>(Mouse().motion_x), -10);

  // Only the mouse record is ever filled.
  for (uint16_t n : {0, 1, 3}) {
    EXPECT_EQ(input_->Record(n).held, 0) << n;
    EXPECT_EQ(input_->Record(n).x, 0) << n;
  }
}

TEST_F(InputPollTest, ClearPressedForgetsThePressesAndResetForgetsEverything) {
  Start();
  // The key first: a button ends the pass it comes in.
  Down(kKeyA);
  Event(host::EventType::kMouseDown, 0, 10, 20, 1);
  Pass();
  ASSERT_TRUE(input_->WasKeyPressed('a'));

  input_->ClearPressed();
  EXPECT_FALSE(input_->WasKeyPressed('a'));
  EXPECT_TRUE(input_->IsKeyDown('a'));
  EXPECT_EQ(input_->TypedCount(), 0);
  EXPECT_STREQ(input_->TypedText(), "");

  EXPECT_EQ(input_->Reset(), PCInputManager::kRecordCount);
  EXPECT_FALSE(input_->IsKeyDown('a'));
  EXPECT_EQ(Mouse().held, 0);
  EXPECT_EQ(Mouse().x, 0);
}

TEST_F(InputPollTest, TheJoysticksAreReadOnlyWhenTheControlsAskForThem) {
  host::JoystickCaps caps;
  caps.axis_max[0] = caps.axis_max[1] = 65535;
  caps.buttons = 2;
  host_.PlugJoystick(caps);
  Start();
  const JoystickDevice& stick = *devices_->Joysticks();
  ASSERT_TRUE(stick.IsPresent(0));

  // No frame passes here, so the button scripted down stays down.
  host_.ScriptJoystickAxis(host_.PresentCount(), 0, 0, 65535);
  host_.ScriptJoystickButton(host_.PresentCount(), 0, 1);
  Pass();
  EXPECT_EQ(stick.X(0), -1);  // the keyboard is the controller: still where it was found
  EXPECT_EQ(stick.Button(0, 1), 0);

  SetControlsOption(kControlsJoystick);
  Pass();
  EXPECT_EQ(stick.X(0), 127);
  EXPECT_EQ(stick.Button(0, 1), 1);
}

}  // namespace
}  // namespace hm
