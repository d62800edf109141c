// The platform display: the display modes the game can use, the palette the
// frames are shown with, and the present of an 8-bit image. The host does the
// rest: it scales the frame to the window or the screen and converts it to
// the desktop's pixels.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "framework/device_set.h"
#include "host/host.h"

namespace hm {

class GFDisplay : public DisplayDevice {
 public:
  struct Mode {
    int width;
    int height;
    int bits;
  };

  // Lists the modes the host can show. With a display already registered
  // only takes its place. Without a host: "GFDisplay:  Error creating
  // DirectDraw object", and the display stays unregistered.
  GFDisplay();
  ~GFDisplay() override;

  bool IsModeAvailable(int width, int height, int bits) const;
  const std::vector<Mode>& Modes() const { return modes_; }

  // 320x200x8 or a listed mode, full screen or in the window. A windowed
  // mode on a desktop of fewer than 16 bits asks first; Cancel makes it full
  // screen. A mode that cannot be set is latched and leaves the previous
  // one, with its size and its palette, in place.
  bool SetMode(int width, int height, int bits, bool full_screen) override;
  // Entries past index 255 are ignored. The palette outlives mode changes.
  bool SetPalette(const PaletteEntry* entries, int count, int first) override;
  // Shows the top-left of the image at the mode's size (callers pass 0, 0
  // for the position). A frame the host cannot show is latched ("PutRect:
  // Front surface lost") and skipped; the host restores the display at the
  // next present. Before any mode is set nothing is shown.
  bool PutRect(const uint8_t* pixels, int x, int y, int width, int pitch, int height) override;
  // The host paces each present to the frame rate (by the display's own
  // vertical blank where it can), so with a mode there is nothing left to
  // wait for here. Without one nothing is presented, and this waits the
  // frame instead, so the game does not spin.
  void WaitForVerticalBlank() override;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int BitsPerPixel() const { return bits_; }
  bool HasMode() const { return has_mode_; }
  // The last palette given, as 0xRRGGBBxx values.
  uint32_t PaletteCopy(int i) const { return palette_copy_[static_cast<size_t>(i) & 255]; }
  // The colours the host shows for each index.
  const host::Rgb* Lookup() const { return lookup_.data(); }

 private:
  int width_ = 0;
  int height_ = 0;
  int bits_ = 0;
  bool has_mode_ = false;
  std::array<host::Rgb, 256> lookup_{};
  std::array<uint32_t, 256> palette_copy_{};
  std::vector<Mode> modes_;
};

// The display instance; null before one is built.
extern GFDisplay* g_platform_display;

}  // namespace hm
