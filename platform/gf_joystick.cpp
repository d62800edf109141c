/*
 * Tracks the joysticks the host reported at detection. Detect reads each one, keeps those that
 * answered with their axis ranges, and stores a scaled first reading, and Poll rereads them later.
 * Scale maps every axis from its device's range to -128..127, so Axis, Button and ButtonNumber
 * only serve the last scaled reading of a device marked present.
 */
#include "platform/gf_joystick.h"

#include <bit>

namespace hm {

GFJoystick::GFJoystick() { Detect(); }

GFJoystick::~GFJoystick() = default;

int GFJoystick::ScaleAxis(int raw, int min, int max) {
  // A device reporting an empty range reads as centred, 0, and the division below never sees a
  // zero divisor.
  if (min == max) return 0;
  // Wide enough that no range a device reports can overflow.
  const int64_t scaled = (int64_t{raw} - min) * 255 / (int64_t{max} - min) - 128;
  return static_cast<int>(scaled);
}

bool GFJoystick::Detect() {
  present_.clear();
  caps_.clear();
  positions_.clear();
  host::Host* h = host::Current();
  const int count = h != nullptr ? h->JoystickCount() : 0;
  if (count <= 0) return false;
  present_.assign(static_cast<size_t>(count), 0);
  caps_.assign(static_cast<size_t>(count), host::JoystickCaps{});
  positions_.assign(static_cast<size_t>(count), host::JoystickReading{});
  bool any = false;
  for (int device = 0; device < count; ++device) {
    host::JoystickReading raw;
    if (!h->ReadJoystick(device, raw)) continue;
    present_[device] = 1;
    h->GetJoystickCaps(device, caps_[device]);
    // Scaled like any later reading, so the axes never read raw values.
    Scale(device, raw);
    any = true;
  }
  // With no device answering, the vectors are emptied, so Poll returns false at once.
  if (!any) {
    present_.clear();
    caps_.clear();
    positions_.clear();
  }
  return any;
}

void GFJoystick::Scale(int device, const host::JoystickReading& raw) {
  host::JoystickReading& position = positions_[device];
  const host::JoystickCaps& caps = caps_[device];
  position = raw;
  for (int axis = 0; axis < host::kJoystickAxes; ++axis) {
    position.axis[axis] = ScaleAxis(raw.axis[axis], caps.axis_min[axis], caps.axis_max[axis]);
  }
}

bool GFJoystick::Poll() {
  host::Host* h = host::Current();
  if (present_.empty() || h == nullptr) return false;
  // The host numbers joysticks plugged in since detection too; those are
  // not in the set and do not answer here.
  const int count = h->JoystickCount();
  bool answered = false;
  for (int device = 0; device < count; ++device) {
    host::JoystickReading raw;
    // The DeviceCount check keeps devices numbered after detection from indexing past the vectors.
    answered = device < DeviceCount() && present_[device] != 0 && h->ReadJoystick(device, raw);
    if (answered) Scale(device, raw);
  }
  return answered;
}

bool GFJoystick::IsPresent(int device) const {
  return device >= 0 && device < DeviceCount() && present_[device] != 0;
}

int GFJoystick::Axis(int device, int axis) const {
  return IsPresent(device) ? positions_[device].axis[axis] : 0;
}

int GFJoystick::Button(int device, int bit) const {
  if (!IsPresent(device) || bit < 0 || bit >= host::kJoystickButtons) return 0;
  return static_cast<int>((positions_[device].buttons >> bit) & 1u);
}

int GFJoystick::ButtonNumber(int device) const {
  // Counts the set bits, that is, the buttons held in the last reading.
  return IsPresent(device) ? std::popcount(positions_[device].buttons) : 0;
}

}  // namespace hm
