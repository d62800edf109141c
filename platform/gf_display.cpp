/*
 * Keeps the game's display state for the host. The constructor lists two 8-bit modes. SetMode
 * checks a mode and resizes the window through g_window before recording the size. SetPalette
 * fills an index-to-RGB lookup, and PutRect hands each frame with that lookup to the host's
 * Present. Failures go through the GFSetError latch, and g_platform_display points at the display
 * registered last.
 */
#include "platform/gf_display.h"

#include <algorithm>

#include "framework/palette.h"
#include "platform/gf_devices.h"
#include "platform/gf_window.h"

namespace hm {

GFDisplay* g_platform_display = nullptr;

GFDisplay::GFDisplay() {
  if (g_platform_display != nullptr) {
    g_platform_display = this;
    return;
  }
  if (host::Current() == nullptr) {
    GFSetError("GFDisplay:  Error creating DirectDraw object");
    return;
  }
  // The host shows 8-bit frames of either size, scaled to what it has.
  modes_ = {{640, 480, 8}, {320, 200, 8}};
  g_platform_display = this;
}

GFDisplay::~GFDisplay() {
  if (g_platform_display == this) g_platform_display = nullptr;
}

bool GFDisplay::IsModeAvailable(int width, int height, int bits) const {
  return std::any_of(modes_.begin(), modes_.end(), [&](const Mode& m) {
    return m.width == width && m.height == height && m.bits == bits;
  });
}

bool GFDisplay::SetMode(int width, int height, int bits, bool full_screen) {
  // 320x200x8 is accepted without consulting the mode list.
  const bool low_resolution = width == 320 && height == 200 && bits == 8;
  if (!low_resolution && !IsModeAvailable(width, height, bits)) {
    GFSetError("SetMode:  Invalid display mode.");
    return false;
  }
  host::Host* h = host::Current();
  if (h == nullptr || g_window == nullptr) {
    GFSetError(full_screen ? "SetMode:  Error setting exclusive access to surface"
                           : "SetMode:  Error setting cooperative level on surface");
    return false;
  }
  if (!full_screen && h->DesktopBitsPerPixel() < 16) {
    full_screen =
        GFMessageBox("Your video card should be in at least 16 bit mode.  Continue anyway?", 1);
  }
  // A refused size leaves the window as it was: the previous mode stays.
  if (!g_window->SetSize(full_screen ? 1 : width, full_screen ? 1 : height)) return false;
  width_ = width;
  height_ = height;
  bits_ = bits;
  has_mode_ = true;
  // The palette lives on in the lookup: every frame is shown with it.
  return true;
}

bool GFDisplay::SetPalette(const PaletteEntry* entries, int count, int first) {
  if (entries == nullptr || first < 0 || first > 255) return true;
  // Clamped to the table's end: a count of 10 from first 250 writes six entries, 250-255. A count
  // of zero or less writes none.
  const int n = std::min(count, 256 - first);
  for (int i = 0; i < n; ++i) {
    const PaletteEntry& e = entries[i];
    lookup_[static_cast<size_t>(first + i)] = host::Rgb{e.red, e.green, e.blue};
    palette_copy_[static_cast<size_t>(first + i)] =
        MakePaletteEntry(e.red, e.green, e.blue, e.flags);
  }
  return true;
}

void GFDisplay::WaitForVerticalBlank() {
  if (has_mode_) return;
  if (host::Host* h = host::Current()) h->SleepMicros(host::kFrameMicros);
}

bool GFDisplay::PutRect(const uint8_t* pixels, int x, int y, int width, int pitch, int height) {
  (void)x;
  (void)y;
  host::Host* h = host::Current();
  if (h == nullptr || !has_mode_ || pixels == nullptr) {
    GFSetError("PutRect:  Front surface lost");
    return false;
  }
  // Clipped to the mode: a 640x480 buffer in a 320x200 mode shows its top-left 320x200, with the
  // caller's pitch passed unchanged as the row step.
  const host::FrameView frame{pixels, std::min(width, width_), std::min(height, height_), pitch,
                              lookup_.data()};
  if (!h->Present(frame)) {
    GFSetError("PutRect:  Front surface lost");
    return false;
  }
  return true;
}

}  // namespace hm
