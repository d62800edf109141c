// The joysticks: the devices that answer when the device set is built, read
// when polled, with their X, Y and Z axes scaled to -128..127 across each
// axis's range. A joystick plugged in later is not seen; one that stops
// answering keeps its last reading.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/device_set.h"
#include "host/host.h"

namespace hm {

class GFJoystick : public JoystickDevice {
 public:
  // Looks for the joysticks that answer now (Detect). None is no error.
  GFJoystick();
  ~GFJoystick() override;
  GFJoystick(const GFJoystick&) = delete;
  GFJoystick& operator=(const GFJoystick&) = delete;

  // Asks every joystick the host numbers whether it answers, and keeps the
  // axis ranges of those that do. False when none answers: the joystick set
  // then has no devices.
  bool Detect();
  // Reads every joystick that answered at detection, scaling its axes.
  // True when the host's last-numbered joystick answered now; false with no
  // joysticks at all.
  bool Poll() override;

  bool IsPresent(int device) const override;
  int X(int device) const override { return Axis(device, 0); }
  int Y(int device) const override { return Axis(device, 1); }
  int Z(int device) const override { return Axis(device, 2); }
  int Button(int device, int bit) const override;
  int ButtonNumber(int device) const override;

  // How many devices the set has (the host's count at detection); 0 when
  // none answered.
  int DeviceCount() const { return static_cast<int>(present_.size()); }

  // An axis reading between `min` and `max` as -128 (at min) to 127 (at
  // max); 0 for an axis whose min and max are equal.
  static int ScaleAxis(int raw, int min, int max);

 private:
  int Axis(int device, int axis) const;
  void Scale(int device, const host::JoystickReading& raw);

  std::vector<uint8_t> present_;               // 1: answered at detection
  std::vector<host::JoystickCaps> caps_;       // the axis ranges
  std::vector<host::JoystickReading> positions_;  // the last reading, axes scaled
};

}  // namespace hm
