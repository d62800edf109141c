// The display: the panel manager that owns the 8-bit back buffer every panel
// draws into, the game palette and the display mode, and presents the back
// buffer once a tick.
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

// The 3D library is started when the display is built and stopped when it is
// destroyed. The library registers its two functions here; until it does,
// nothing is called.
struct ThreeDLibraryHooks {
  void (*start)() = nullptr;
  void (*stop)() = nullptr;
};
void SetThreeDLibraryHooks(const ThreeDLibraryHooks& hooks);

// The game palette: the fader whose hooks send the current or the target
// palette to the screen. What was sent last is what every present shows.
class DisplayPalette : public PaletteFader {
 public:
  // The palette the screen shows: 256 colours, black until one is sent.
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

  // Registers the display instance, allocates the back buffer for 640x480
  // (black, with both palettes black and due to be sent) and starts the 3D
  // library. The mode follows the window the device set opened.
  Display();
  ~Display() override;

  // Unless the window is inactive: lets the panels update and render, steps
  // the palette fader (which sends a changed palette), then presents the
  // back buffer with the palette last sent (the host paces presents to the
  // frame rate). While the window is inactive nothing is updated, faded or
  // presented.
  void Update() override;

  // Mode 0 or 1: 640x480, 2 or 3: 320x200; even modes full screen. The
  // palette is sent again at the next present, whatever the mode.
  void SetDisplayMode(uint16_t mode);
  // Flips between full screen and a window (the F12 key).
  void ToggleWindowed();
  uint16_t DisplayMode() const { return display_mode_; }

  // The current palette is what is (to be) shown; screens load theirs into
  // the target, and the palette effects move one toward the other.
  DisplayPalette& GamePalette() { return palette_; }

  uint8_t* BackBuffer() { return back_buffer_.data(); }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // The "PMAP" bitmap resource as an image of its size, pixels and hot spot
  // (the pixels stay the cache's); null for anything else.
  std::unique_ptr<ResourceImage> LoadImage(const ResourceRef* ref);

  // Frames presented so far; the main loop waits for events after a pass
  // that presented none, so it never spins.
  uint64_t PresentCount() const { return presents_; }

 private:
  DisplayPalette palette_;
  std::vector<uint8_t> back_buffer_;
  int width_ = 640;
  int height_ = 480;
  uint16_t display_mode_ = 0;
  uint64_t presents_ = 0;
};

// The display instance; null before one is built.
extern Display* g_display;

}  // namespace hm
