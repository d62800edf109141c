/*
 * Turns one frame of device input into controller record 0 of the play state.
 * ReadControllerDevices samples the joystick and every key code. ApplyControllerReading then
 * clears the record and rebuilds it in this order: the stick through ToPolar and ApplyStick, the
 * joystick buttons, the key tables, the function keys, and finally the newly pressed bits measured
 * against last frame's buttons. Angles are headings where a full turn is 0x10000.
 */
#include "match/match_input.h"

#include "field/fixed_math.h"
#include "field/human_control.h"
#include "field/match_state.h"
#include "field/play_phases.h"
#include "framework/application.h"
#include "framework/device_set.h"
#include "framework/input_manager.h"

namespace hm {

namespace {

// The joystick's two buttons map to action bits the way a two-button pad
// does everywhere on the field.
constexpr int kTwoButtonPad = 2;

// One row of a key table: while the key is held, buttons is ORed into ControllerState::buttons and
// actions into ControllerState::actions, so keys sharing a bit just add to each other.
struct KeyBits {
  uint8_t key;
  uint16_t buttons;
  uint32_t actions;
};

constexpr uint32_t Bit(int n) { return 1u << n; }

// Keys that hold a bit whatever the camera does.
constexpr KeyBits kKeys[] = {
    {'c', pad::kCameraKey, 0},
    {'m', pad::kZoomIn, 0},
    {'M', pad::kZoomOut, 0},
    {key::kLeft, pad::kLeft, 0},
    {key::kDown, pad::kDown, 0},
    {key::kRight, pad::kRight, 0},
    {key::kUp, pad::kUp, 0},
    {key::kPageUp, pad::kUp | pad::kRight, 0},
    {key::kPageDown, pad::kDown | pad::kRight, Bit(16)},
    {key::kHome, pad::kUp | pad::kLeft, 0},
    {key::kEnd, pad::kDown | pad::kLeft, Bit(15)},
    {key::kCtrl, pad::kFirstButton, Bit(0) | Bit(1)},
    {key::kInsert, pad::kFirstButton, Bit(0) | Bit(1)},
    {key::kSpace, pad::kFirstButton, Bit(0) | Bit(1) | Bit(11) | Bit(13)},
    {key::kEnter, 0, Bit(2)},
    {key::kLeftShift, 0, Bit(10) | Bit(12)},
    {key::kRightShift, 0, Bit(9) | Bit(11)},
    {'1', 0, Bit(4)},
    {'2', 0, Bit(5)},
    {'3', 0, Bit(6)},
    {'4', 0, Bit(7)},
    {'5', 0, Bit(8)},
    {key::kDelete, 0, Bit(14)},
    {key::kAlt, 0, Bit(20)},
    {'+', 0, Bit(20)},
    {key::kKeypadPlus, 0, Bit(20)},
    {key::kTab, 0, Bit(17)},
    {'-', 0, Bit(17)},
    {'s', 0, Bit(18)},
    {'j', 0, Bit(19)},
    {key::kF1, 0, Bit(21)},
};

// Keys that fly the camera, read only in the free camera or a replay.
constexpr KeyBits kCameraKeys[] = {
    {'x', 0x0080, 0}, {'X', 0x0010, 0}, {'y', 0x0040, 0}, {'Y', 0x0020, 0}, {'z', 0x0100, 0},
    {'Z', 0x0400, 0}, {'p', 0x0001, 0}, {'P', 0x0004, 0}, {'h', 0x0002, 0}, {'H', 0x0008, 0},
};

}  // namespace

// Angles step clockwise from Up by 0x2000, an eighth of a turn; e.g. Down|Left is five eighths,
// 0xA000. Only bits 0-3 are tested, so other button bits never spoil a match.
Heading DigitalStickAngle(uint16_t buttons) {
  switch (buttons & pad::kDirections) {
    case pad::kUp: return 0x0000;
    case pad::kUp | pad::kRight: return 0x2000;
    case pad::kRight: return 0x4000;
    case pad::kDown | pad::kRight: return 0x6000;
    case pad::kDown: return 0x8000;
    case pad::kDown | pad::kLeft: return 0xA000;
    case pad::kLeft: return 0xC000;
    case pad::kUp | pad::kLeft: return 0xE000;
    default: return 0;
  }
}

// The angle is stored even inside the dead zone; only stickActive and the direction bits need a
// magnitude above kStickDeadZone. Example: 0x2000 at full deflection lies below 0x3000 and above
// 0x1000, so both Up and Right are set.
void ApplyStick(ControllerState& c, Heading angle, Fixed magnitude) {
  c.stickAngle = angle;
  c.stickMagnitude = magnitude > 0x10000 ? 0x10000 : magnitude;
  if (magnitude <= kStickDeadZone) return;
  c.stickActive = 1;
  // Sectors 0x6000 wide that overlap, so a stick between two directions
  // gives both.
  if (angle < 0x3000 || angle > 0xD000) c.buttons |= pad::kUp;
  if (angle > 0x1000 && angle < 0x7000) c.buttons |= pad::kRight;
  if (angle > 0x5000 && angle < 0xB000) c.buttons |= pad::kDown;
  if (angle > 0x9000 && angle < 0xF000) c.buttons |= pad::kLeft;
}

ControllerReading ReadControllerDevices(int controller) {
  ControllerReading r;
  r.joystick = ControlsOption() == kControlsJoystick;
  if (r.joystick && g_device_set != nullptr) {
    if (JoystickDevice* j = g_device_set->Joysticks(); j != nullptr) {
      j->Poll();
      r.x = j->X(controller);
      r.y = j->Y(controller);
      r.button0 = j->Button(controller, 0) != 0;
      r.button1 = j->Button(controller, 1) != 0;
    }
  }
  // A key tapped between two frames still counts as held for one.
  for (int k = 1; k < 256; ++k) {
    // Code 0 is never read, so held[0] and pressed[0] stay false.
    const uint8_t code = static_cast<uint8_t>(k);
    r.pressed[static_cast<size_t>(k)] = ApplicationBase::KeyPressed(code);
    r.held[static_cast<size_t>(k)] = ApplicationBase::KeyDown(code) || r.pressed[static_cast<size_t>(k)];
  }
  return r;
}

void ApplyControllerReading(int controller, const ControllerReading& r) {
  if (controller != 0) return;
  MatchState& m = Match().state;
  ControllerState& c = Play().controllers[0];
  // Keeping the old buttons before the clear lets c.pressed hold only bits that rose this frame:
  // previous 0x0001, now 0x0011, gives 0x0010.
  const uint16_t previous = c.buttons;
  c.buttons = 0;
  c.actions = 0;
  c.stickActive = 0;
  c.stickMagnitude = 0;

  if (r.joystick) {
    Heading angle = 0;
    Fixed magnitude = 0;
    // Scaling by 512 maps -128..127 to -65536..65024, about ±1.0 in 16.16 fixed point; a corner
    // such as (127,127) comes out near 1.41 and ApplyStick caps it.
    ToPolar(static_cast<Fixed>(r.x) * 512, static_cast<Fixed>(r.y) * 512, &angle, &magnitude);
    ApplyStick(c, angle, magnitude);
    if (r.button0 || r.button1) {
      MapControllerButtons(controller, c.stickActive != 0, &c.actions, kTwoButtonPad, r.button0,
                           r.button1);
    }
    if (r.button0) c.buttons |= pad::kFirstButton;
  }

  auto held = [&](uint8_t k) { return r.held[k]; };
  for (const KeyBits& k : kKeys) {
    if (!held(k.key)) continue;
    c.buttons |= k.buttons;
    c.actions |= k.actions;
  }
  // Camera keys add bits only in the free camera or a replay; otherwise they do nothing.
  if (m.freeCamera != 0 || m.replayActive != 0) {
    for (const KeyBits& k : kCameraKeys) {
      if (held(k.key)) c.buttons |= k.buttons;
    }
  }
  // F1..F4 are bits 4..7, F5..F12 bits 8..15.
  for (int f = 0; f < 12; ++f) {
    // F11 and F12 are named rather than taken as kF1 + f. Example: F5 is f = 4, giving bit 8,
    // which is pad::kF5.
    const uint8_t code = f < 10 ? static_cast<uint8_t>(key::kF1 + f) : f == 10 ? key::kF11 : key::kF12;
    if (held(code)) c.buttons |= static_cast<uint16_t>(1u << (4 + f));
  }
  // Both this and the time-out use pressed rather than held, so holding the key acts only once.
  if (r.pressed['r'] && m.replayActive != 0) {
    Play().playPhase = kPhaseNextPlay;
    m.replayActive = 0;
  }
  if (r.pressed['t']) m.timeOutRequested = 1;

  c.pressed = static_cast<uint16_t>(c.buttons & ~previous);

  // A stick inside a sector, like the keys, drives at full speed in one of
  // eight directions.
  if (m.freeCamera == 0 && (c.buttons & pad::kDirections) != 0) {
    c.stickActive = 1;
    c.stickMagnitude = 0x10000;
    c.stickAngle = DigitalStickAngle(c.buttons);
  }
}

}  // namespace hm
