/*
 * Turns mouse messages into a position, button bits and motion that gathers until the input
 * manager takes it. In a window the position follows the pointer. In full screen each message's
 * difference from the last raw point moves a virtual position kept on the display.
 */
#include "platform/gf_mouse.h"

#include <algorithm>
#include <utility>

#include "platform/gf_display.h"
#include "platform/gf_window.h"

namespace hm {

GFMouse* g_mouse = nullptr;

GFMouse::GFMouse() {
  if (g_mouse == nullptr) g_mouse = this;
}

GFMouse::~GFMouse() {
  if (g_mouse == this) g_mouse = nullptr;
}

void GFMouse::OnMouseMove(int x, int y, int buttons) {
  // Motion is measured from the last raw point, which in full screen is the display centre.
  const int dx = x - last_x_;
  const int dy = y - last_y_;
  motion_x_ += dx;
  motion_y_ += dy;
  buttons_ = buttons;
  if (g_window != nullptr && g_window->IsFullScreen()) {
    // Only this message's motion moves the virtual position; what has
    // gathered for the input manager was counted by the messages before.
    const int width = g_platform_display != nullptr ? g_platform_display->Width() : 640;
    const int height = g_platform_display != nullptr ? g_platform_display->Height() : 480;
    // With a 640 by 480 display, the virtual position is held to 0..639 and 0..479, and the centre
    // is 320, 240.
    x_ = std::clamp(x_ + dx, 0, std::max(width - 1, 0));
    y_ = std::clamp(y_ + dy, 0, std::max(height - 1, 0));
    last_x_ = width / 2;
    last_y_ = height / 2;
    return;
  }
  x_ = last_x_ = x;
  y_ = last_y_ = y;
}

void GFMouse::SetPosition(int x, int y) {
  x_ = last_x_ = x;
  y_ = last_y_ = y;
}

// Returns what has gathered since the last take and starts again from zero.
int GFMouse::TakeMotionX() { return std::exchange(motion_x_, 0); }
int GFMouse::TakeMotionY() { return std::exchange(motion_y_, 0); }

}  // namespace hm
