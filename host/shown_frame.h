// What the screen shows: the last frame a backend sent, kept so that a
// present of the very same frame is not converted, scaled and sent again.
// A still screen (a menu waiting for a click) otherwise costs a core's
// share sixty times a second for pixels nobody can tell apart.
//
// The cursor the game draws is part of the frame's pixels, so a moving
// cursor is a changed frame. What the window system may have done to the
// window behind the game's back (an expose, a resize, a mode change, a lost
// display, a video drawn over it) is told with Forget(): the next present
// is sent whatever it holds.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "host/host.h"

namespace host {

class ShownFrame {
 public:
  // True when `frame` must be sent: it differs from the last one remembered
  // in size, pixels or palette, or nothing is remembered.
  bool NeedsSending(const FrameView& frame) const;
  // `frame` is on the screen now.
  void Remember(const FrameView& frame);
  // The screen may no longer show what was remembered.
  void Forget() { valid_ = false; }

 private:
  bool valid_ = false;
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;  // width_ * height_, rows packed
  std::array<Rgb, 256> palette_{};
};

}  // namespace host
