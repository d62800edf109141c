// The game's one window and its window procedure: it turns the host's
// events into the window's state (active, closed), key messages for the
// keyboard and mouse messages for the mouse.
#pragma once

#include <cstdint>

#include "host/host.h"

namespace hm {

class GFKeyboard;
class GFMouse;

// The set-1 scan code of a host key (0 for a key the game does not know).
// Keys that share a set-1 code with an extended prefix (the cursor block and
// the keypad, the right Ctrl and Alt, the keypad's Enter and slash) give the
// same code.
uint8_t SetOneScanCode(int host_scancode);

class GFWindow {
 public:
  // Opens the window hidden, with no system pointer over it; SetSize shows
  // it. Failures are latched: "GFWindow: Error creating the window", or
  // "GFWindow:  Window already created." when a window exists.
  GFWindow(const char* title, GFKeyboard* keyboard, GFMouse* mouse, void* instance);
  ~GFWindow();
  GFWindow(const GFWindow&) = delete;
  GFWindow& operator=(const GFWindow&) = delete;

  // Full screen when width or height is 1, else a window for the 640x480
  // picture; shows the window and makes it active. A mode the host refuses
  // is latched ("SetSize:  Error setting window size") and leaves the window
  // as it was.
  bool SetSize(int width, int height);

  // One event from the host's queue.
  void WindowProc(const host::Event& event);

  bool IsActive() const { return active_ != 0; }
  bool IsClosed() const { return closed_ != 0; }
  bool IsFullScreen() const { return full_screen_ != 0; }
  const char* Title() const { return title_; }

 private:
  void OnMouse(const host::Event& event);

  uint8_t active_ = 0;
  uint8_t closed_ = 1;
  uint8_t full_screen_ = 0;
  const char* title_;
  GFKeyboard* keyboard_;
  GFMouse* mouse_;
  void* instance_;
  uint16_t buttons_ = 0;  // 1 left, 2 right, 4 middle
  bool alt_down_ = false;
  bool open_ = false;
};

// The window instance; null before one is built.
extern GFWindow* g_window;

}  // namespace hm
