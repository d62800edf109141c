// The match's controller: once a frame the field step rebuilds controller
// record 0 from the joystick (with CONTROLS = JOYSTICK) and the keyboard.
// The on-field rules take their per-tick copies of it; the camera reads its
// function-key and camera bits.
//
// The keys are the characters they type, so "x" and "X" are two keys.
#pragma once

#include <array>
#include <cstdint>

#include "field/on_field.h"

namespace hm {

// Bits of ControllerState::buttons.
namespace pad {
inline constexpr uint16_t kUp = 0x0001;
inline constexpr uint16_t kRight = 0x0002;
inline constexpr uint16_t kDown = 0x0004;
inline constexpr uint16_t kLeft = 0x0008;
inline constexpr uint16_t kDirections = 0x000F;
inline constexpr uint16_t kFirstButton = 0x0010;
inline constexpr uint16_t kF5 = 0x0100;  // F5..F12 are bits 8..15
inline constexpr uint16_t kF6 = 0x0200;
inline constexpr uint16_t kF7 = 0x0400;
inline constexpr uint16_t kF8 = 0x0800;
inline constexpr uint16_t kZoomIn = 0x1000;   // "m"
inline constexpr uint16_t kZoomOut = 0x2000;  // "M"
inline constexpr uint16_t kCameraKey = 0x8000;  // "c"
}  // namespace pad

// A stick counts only when deflected by more than about a third.
inline constexpr Fixed kStickDeadZone = 21627;

// What the devices say this frame, for one controller.
struct ControllerReading {
  bool joystick = false;  // the CONTROLS option asks for the joystick
  int x = 0, y = 0;       // -128..127
  bool button0 = false, button1 = false;
  std::array<bool, 256> held{};      // key codes down now
  std::array<bool, 256> pressed{};   // key codes that went down at this poll
};

// The reading of controller c from the input manager and the device set.
ControllerReading ReadControllerDevices(int controller);

// Rebuilds controller c's record from a reading (the match's
// ReadControllers). Also ends a replay on "r" and asks for a time-out on
// "t". Only controller 0 receives input; any other is left alone.
void ApplyControllerReading(int controller, const ControllerReading& reading);

// A polar stick reading into the record: active above the dead zone, the
// magnitude capped at 1.0, and the overlapping direction sectors as bits.
void ApplyStick(ControllerState& c, Heading angle, Fixed magnitude);

// The direction bits (bits 0-3) as a digital stick angle: the eight ways,
// 0 for contradictory or empty combinations.
Heading DigitalStickAngle(uint16_t buttons);

}  // namespace hm
