// The display: the panel manager that owns the 8-bit back buffer every panel
// draws into, the game palette, the mouse cursor and the display mode, and
// presents the back buffer once a tick through the platform's display.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/palette.h"
#include "framework/panel_manager.h"
#include "host/host.h"

namespace hm {

class ResourceImage;
class DisplayDevice;

// The 3D library is started when the display is built and stopped when it is
// destroyed. The library registers its two functions here; until it does,
// nothing is called.
struct ThreeDLibraryHooks {
  void (*start)() = nullptr;
  void (*stop)() = nullptr;
};
void SetThreeDLibraryHooks(const ThreeDLibraryHooks& hooks);

// The game palette: the fader whose hooks send the current or the target
// palette to the platform's display. What was sent last is what every
// present shows.
class DisplayPalette : public PaletteFader {
 public:
  // The palette last sent: 256 colours, black until one is sent.
  const host::Rgb* Shown() const { return shown_.data(); }

 protected:
  void ApplyCurrentHook() override { Send(Current()); }
  void ApplyTargetHook() override { Send(Target()); }

 private:
  void Send(const Palette& palette);

  std::array<host::Rgb, Palette::DefaultSize> shown_{};
};

class Display : public PanelManager {
 public:
  // Display modes: bit 0 windowed, bit 1 low resolution (320x200).
  static constexpr uint16_t kWindowed = 1;
  static constexpr uint16_t kLowResolution = 2;
  static constexpr int kMaxWidth = 640;
  static constexpr int kMaxHeight = 480;
  static constexpr int kArrowSize = 16;

  // Registers the display instance, allocates the back buffer for 640x480
  // (black), starts the 3D library and sets display mode 0 (full screen at
  // 640x480), with both palettes black and due to be sent. The cursor is the
  // built-in arrow, hidden, at (0, 0).
  Display();
  ~Display() override;

  // Unless the game's window is inactive: a pending clear, the cursor moved
  // to the pointer (when shown, so the panels hit-test where this frame's
  // input put it), the panels' update and render, the cursor drawn over them, the wait for the frame,
  // one palette fader step (which sends a changed palette), the present of
  // the back buffer, then the pixels under the cursor put back and a clear
  // requested during the frame done, so the next frame starts without the
  // cursor and from the clear colour. While the window is inactive nothing
  // at all happens here.
  void Update() override;

  // Mode 0 or 1: 640x480, 2 or 3: 320x200; even modes full screen. A mode
  // the platform cannot set leaves the previous one in place (the platform
  // says why in its error latch). The aspect follows the mode and the
  // palette is sent again at the next present, whatever happened.
  void SetDisplayMode(uint16_t mode);
  // Flips between full screen and a window (the F12 key).
  void ToggleWindowed();
  // Flips between 640x480 and 320x200.
  void ToggleLowResolution();
  uint16_t DisplayMode() const { return display_mode_; }
  // width * 65536 / height as 16.16: 87381 for 640x480, 104857 for 320x200.
  void SetAspect(int width, int height);
  int32_t Aspect() const { return aspect_; }

  // The current palette is what is (to be) shown; screens load theirs into
  // the target, and the palette effects move one toward the other.
  DisplayPalette& GamePalette() { return palette_; }

  // The back buffer: Width() x Height() pixels with the width as the pitch,
  // inside one 640x480 allocation.
  uint8_t* BackBuffer() { return back_buffer_.data(); }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // The "PMAP" bitmap resource as an image of its size, pixels and hot spot
  // (the pixels stay the cache's); null for anything else.
  std::unique_ptr<ResourceImage> LoadImage(const ResourceRef* ref);
  // Copies an "RGBA" palette resource into the fader's target palette; the
  // panel manager's palette effect then fades to it or shows it. Anything
  // else is reported and changes nothing.
  bool LoadPalette(const ResourceRef* ref);

  // Fills the back buffer with the colour before the next frame's panels
  // draw; a request made while the panels draw takes effect after that
  // frame is presented.
  void RequestClear(uint8_t colour);

  // --- cursor -------------------------------------------------------------
  void SetCursorVisible(bool visible);
  bool CursorVisible() const { return (flags_ & kCursorShown) != 0; }
  // A picture of palette indices (0 transparent), width x height, that the
  // display views but does not own; null gives back the built-in arrow.
  void SetCursorImage(const uint8_t* pixels, int width, int height);
  // The top-left corner of the cursor picture in back-buffer pixels. Each
  // frame that shows the cursor takes it from the mouse's input record,
  // kept to 0..Width() and 0..Height().
  void SetCursorPosition(int x, int y);
  int GetCursorX() const { return cursor_x_; }
  int GetCursorY() const { return cursor_y_; }

  // Frames presented so far (a present the platform could not show counts:
  // it took its frame of time); the main loop waits for events after a pass
  // that presented none, so it never spins.
  uint64_t PresentCount() const { return presents_; }

  // The built-in arrow: 16x16, 0 transparent, 255 outline, 1 fill.
  static const uint8_t* ArrowCursor();

 private:
  static constexpr uint16_t kClearPending = 1;
  static constexpr uint16_t kCursorShown = 2;

  // The part of the cursor picture inside the back buffer.
  struct CursorClip {
    int x = 0, y = 0;  // back-buffer position of the visible part
    int from_x = 0, from_y = 0;  // its offset in the picture
    int width = 0, height = 0;
  };
  bool ClipCursor(CursorClip& clip) const;
  void UpdateCursorPosition();
  void SaveUnderCursor();
  void DrawCursor();
  void RestoreUnderCursor();
  void ClearBackBuffer();
  // The platform's mode change; true when the mode is now set.
  bool SetPlatformMode(int width, int height, bool full_screen);
  void Present();

  DisplayPalette palette_;
  std::vector<uint8_t> back_buffer_;
  uint16_t flags_ = 0;
  uint8_t clear_colour_ = 0;
  int32_t aspect_ = 0;
  uint16_t display_mode_ = 0;
  const uint8_t* cursor_pixels_ = nullptr;
  int cursor_width_ = 0;
  int cursor_height_ = 0;
  std::vector<uint8_t> save_under_;
  int16_t cursor_x_ = 0;
  int16_t cursor_y_ = 0;
  int width_ = kMaxWidth;
  int height_ = kMaxHeight;
  uint64_t presents_ = 0;
};

// The display instance; null before one is built.
extern Display* g_display;

// Maps a 16-bit fraction of a full turn onto a step index for n steps
// (n = 0 to 40; 0 above 40): the step is 65536 / n (65536 for n = 0).
// FractionToIndex truncates; FractionToIndexRounded moves up from three
// quarters of a step, wrapping at the full turn, so fractions just below it
// give 0.
int FractionToIndex(uint16_t fraction, int n);
int FractionToIndexRounded(uint16_t fraction, int n);

}  // namespace hm
