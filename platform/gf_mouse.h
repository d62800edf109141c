// The mouse as the window's mouse messages leave it. In a window the
// position is where the pointer is; in full screen it is a virtual position
// that each message's own motion moves, kept inside the display.
#pragma once

#include "framework/device_set.h"

namespace hm {

class GFMouse : public MouseDevice {
 public:
  // Registers the instance (unless one is registered), everything zero.
  GFMouse();
  ~GFMouse() override;

  // One mouse message: where the pointer is (in full screen, the centre it
  // was put back to plus this message's motion) and the button bits.
  void OnMouseMove(int x, int y, int buttons);
  // Puts the position (and the point motion is measured from) at (x, y).
  void SetPosition(int x, int y);

  int X() const override { return x_; }
  int Y() const override { return y_; }
  int Buttons() const override { return buttons_; }
  // The raw position of the last message; in full screen the display's centre.
  int LastX() const { return last_x_; }
  int LastY() const { return last_y_; }
  int TakeMotionX() override;
  int TakeMotionY() override;

 private:
  int x_ = 0;
  int y_ = 0;
  int last_x_ = 0;
  int last_y_ = 0;
  int motion_x_ = 0;
  int motion_y_ = 0;
  int buttons_ = 0;
};

// The mouse instance; null before one is built.
extern GFMouse* g_mouse;

}  // namespace hm
