/*
 * Implements the display, a panel manager that draws into one 640x480 8-bit back buffer. Each
 * frame it overlays a software cursor and presents the buffer through the device set's display
 * device. When there is no such device, it presents straight to the host along with the last
 * palette sent. The palette fader's hooks copy palettes into a 256-entry shown table and forward
 * them to the device. The cursor's underlying pixels are saved before drawing it and restored
 * after presenting, so panels never draw over a cursor. Mode changes set the used part of the
 * buffer and the aspect, and two helpers map 16-bit turn fractions onto step indices.
 */
#include "framework/display.h"

#include <algorithm>
#include <cstring>

#include "framework/device_set.h"
#include "framework/input_manager.h"

#include "framework/resource_types.h"

namespace hm {

Display* g_display = nullptr;

namespace {

// Empty until the 3D library registers; the constructor and destructor test each pointer before
// calling it.
ThreeDLibraryHooks g_three_d;

// The platform's display; null before a device set with one is built (the
// display then shows its frames straight on the host).
DisplayDevice* PlatformDisplay() {
  // Asked afresh on each call, so a device set built after the display is used from the next call
  // on.
  return g_device_set != nullptr ? g_device_set->Display() : nullptr;
}

// Copies a width x height block of 8-bit pixels between two pictures.
void CopyRect(const uint8_t* from, int from_pitch, uint8_t* to, int to_pitch, int width,
              int height) {
  for (int row = 0; row < height; ++row) {
    std::memcpy(to + static_cast<ptrdiff_t>(row) * to_pitch,
                from + static_cast<ptrdiff_t>(row) * from_pitch, static_cast<size_t>(width));
  }
}

// Short names for the cursor picture's three pixel values, undefined right after the table.
#define O 0
#define X 255
#define I 1
// clang-format off
constexpr uint8_t kArrow[Display::kArrowSize * Display::kArrowSize] = {
    X,X,X,X,X,X,O,O,O,O,O,O,O,O,O,O,
    X,I,I,I,I,I,O,O,O,O,O,O,O,O,O,O,
    X,I,I,I,I,X,O,O,O,O,O,O,O,O,O,O,
    X,I,I,I,X,O,O,O,O,O,O,O,O,O,O,O,
    X,I,I,I,X,O,O,O,O,O,O,O,O,O,O,O,
    X,I,I,I,I,X,O,O,O,O,O,O,O,O,O,O,
    X,I,X,I,I,I,X,O,O,O,O,O,O,O,O,O,
    X,I,O,X,I,I,I,X,O,O,O,O,O,O,O,O,
    X,X,O,O,X,I,I,I,X,O,O,O,O,O,O,O,
    X,O,O,O,O,X,I,I,I,X,O,O,O,O,O,O,
    O,O,O,O,O,O,X,I,I,I,X,O,O,O,O,O,
    O,O,O,O,O,O,O,X,I,I,I,X,O,O,O,O,
    O,O,O,O,O,O,O,O,X,I,I,I,O,O,O,O,
    O,O,O,O,O,O,O,O,O,X,I,X,O,O,O,O,
    O,O,O,O,O,O,O,O,O,O,X,O,O,O,O,O,
    O,O,O,O,O,O,O,O,O,O,O,O,O,O,O,O,
};
// clang-format on
#undef O
#undef X
#undef I

}  // namespace

void SetThreeDLibraryHooks(const ThreeDLibraryHooks& hooks) { g_three_d = hooks; }

void DisplayPalette::Send(const Palette& palette) {
  // Sends at most 256 colours: a larger palette is cut to the shown table, and a smaller one
  // leaves the later shown entries as they were.
  const int n = std::min<int>(palette.Count(), static_cast<int>(shown_.size()));
  for (int i = 0; i < n; ++i) {
    const PaletteEntry& e = palette.Entries()[i];
    shown_[i] = host::Rgb{e.red, e.green, e.blue};
  }
  if (DisplayDevice* device = PlatformDisplay()) device->SetPalette(palette.Entries(), n, 0);
}

const uint8_t* Display::ArrowCursor() { return kArrow; }

Display::Display() : back_buffer_(static_cast<size_t>(kMaxWidth) * kMaxHeight, 0) {
  g_display = this;
  // Null selects the built-in arrow and sizes save_under_ for it.
  SetCursorImage(nullptr, 0, 0);
  if (g_three_d.start) g_three_d.start();
  // The platform may refuse mode 0; width_ and height_ then keep their 640x480 defaults, so the
  // buffer still matches them.
  SetDisplayMode(0);
  palette_.Current().FillAll(BlackEntry);
  palette_.Target().FillAll(BlackEntry);
  palette_.MarkDirty();
}

Display::~Display() {
  if (g_three_d.stop) g_three_d.stop();
  if (g_display == this) g_display = nullptr;
}

void Display::Update() {
  // With a device set, its window decides; otherwise the host's activity decides, and having no
  // host counts as inactive.
  const bool active = g_device_set != nullptr
                          ? g_device_set->WindowActive()
                          : host::Current() != nullptr && host::Current()->IsActive();
  if (!active) return;
  // A clear requested before this frame runs before the panels draw.
  if (flags_ & kClearPending) ClearBackBuffer();
  // The pages hit-test at the cursor: it goes where this frame's input left
  // the pointer before they look, so a click that came with a move lands
  // where it happened, not where the cursor was drawn the frame before.
  if (CursorVisible()) UpdateCursorPosition();
  PanelManager::Update();
  // Read again because a panel may show or hide the cursor during its update; the restore below
  // uses this same value, so only a drawn cursor is undone.
  const bool cursor = CursorVisible();
  if (cursor) {
    UpdateCursorPosition();
    SaveUnderCursor();
    DrawCursor();
  }
  // Only a platform display waits for the vertical blank; the host path presents without waiting.
  if (DisplayDevice* device = PlatformDisplay()) device->WaitForVerticalBlank();
  palette_.Tick();
  Present();
  // Putting back the saved pixels leaves the back buffer free of the cursor for the next frame's
  // panels.
  if (cursor) RestoreUnderCursor();
  // Catches a clear requested during this frame's panel update, after the frame went out.
  if (flags_ & kClearPending) ClearBackBuffer();
}

void Display::Present() {
  if (DisplayDevice* device = PlatformDisplay()) {
    // The pitch is width_, the row length in the current mode, not kMaxWidth.
    device->PutRect(back_buffer_.data(), 0, 0, width_, width_, height_);
  } else if (host::Host* h = host::Current()) {
    h->Present({back_buffer_.data(), width_, height_, width_, palette_.Shown()});
  }
  // Counted whichever path ran, even when there was no host to present to.
  ++presents_;
}

bool Display::SetPlatformMode(int width, int height, bool full_screen) {
  if (DisplayDevice* device = PlatformDisplay()) {
    return device->SetMode(width, height, 8, full_screen);
  }
  host::Host* h = host::Current();
  // Without a host the mode counts as set; the host path switches only full screen, never the
  // resolution.
  return h == nullptr || h->SetFullScreen(full_screen);
}

void Display::SetDisplayMode(uint16_t mode) {
  // Modes above 3 are stored as given, without asking the platform or changing the size.
  if (mode <= 3) {
    const bool low = (mode & kLowResolution) != 0;
    const int width = low ? 320 : kMaxWidth;
    const int height = low ? 200 : kMaxHeight;
    // A mode the platform refuses keeps the one before: the back buffer and
    // the mode number go on matching what is shown.
    if (SetPlatformMode(width, height, (mode & kWindowed) == 0)) {
      width_ = width;
      height_ = height;
      display_mode_ = mode;
    }
  } else {
    display_mode_ = mode;
  }
  // Runs after a refusal too, recomputing the aspect from the size still in use.
  SetAspect(width_, height_);
  palette_.MarkDirty();
}

bool Display::LoadPalette(const ResourceRef* ref) {
  return CopyPaletteResource(GetResource(ref), GamePalette().Target());
}

std::unique_ptr<ResourceImage> Display::LoadImage(const ResourceRef* ref) {
  return MakeResourceImage(GetResource(ref), true);
}

// XOR flips only the windowed bit: mode 2 becomes 3 and keeps low resolution.
void Display::ToggleWindowed() { SetDisplayMode(display_mode_ ^ kWindowed); }

void Display::ToggleLowResolution() { SetDisplayMode(display_mode_ ^ kLowResolution); }

void Display::SetAspect(int width, int height) {
  // Shifting width by 32 and height by 16 gives width * 65536 / height; 640 * 65536 / 480
  // truncates to 87381. A zero height gives 0 instead of dividing.
  aspect_ = height != 0 ? static_cast<int32_t>((static_cast<int64_t>(width) << 32) /
                                               (static_cast<int64_t>(height) << 16))
                        : 0;
}

void Display::RequestClear(uint8_t colour) {
  flags_ |= kClearPending;
  clear_colour_ = colour;
}

void Display::ClearBackBuffer() {
  // Fills only width_ x height_ pixels; in 320x200 the rest of the allocation keeps its old
  // contents.
  std::fill_n(back_buffer_.begin(), static_cast<size_t>(width_) * height_, clear_colour_);
  flags_ &= ~kClearPending;
}

// --- cursor ------------------------------------------------------------------

void Display::SetCursorVisible(bool visible) {
  if (visible) {
    flags_ |= kCursorShown;
  } else {
    flags_ &= ~kCursorShown;
  }
}

void Display::SetCursorImage(const uint8_t* pixels, int width, int height) {
  // A null picture or a non-positive size falls back to the arrow, so cursor_pixels_ is never null
  // after this.
  if (pixels == nullptr || width <= 0 || height <= 0) {
    pixels = kArrow;
    width = height = kArrowSize;
  }
  cursor_pixels_ = pixels;
  cursor_width_ = width;
  cursor_height_ = height;
  // The save buffer matches the picture's size; only the pointer to the pixels is kept, not a
  // copy.
  save_under_.assign(static_cast<size_t>(width) * height, 0);
}

void Display::SetCursorPosition(int x, int y) {
  cursor_x_ = static_cast<int16_t>(x);
  cursor_y_ = static_cast<int16_t>(y);
}

void Display::UpdateCursorPosition() {
  // Without an input manager, a default InputState is read in its place.
  InputState mouse = g_input_manager != nullptr ? g_input_manager->Record(2) : InputState{};
  // The record's words are signed positions.
  cursor_x_ = static_cast<int16_t>(std::clamp<int>(static_cast<int16_t>(mouse.x), 0, width_));
  cursor_y_ = static_cast<int16_t>(std::clamp<int>(static_cast<int16_t>(mouse.y), 0, height_));
}

bool Display::ClipCursor(CursorClip& clip) const {
  // Positions left of or above the buffer are cut at its edge, and from_x and from_y skip the
  // hidden part: cursor_x_ = -4 with the 16-wide arrow gives left 0, from_x 4, width 12.
  const int left = std::max<int>(cursor_x_, 0);
  const int top = std::max<int>(cursor_y_, 0);
  const int right = std::min(cursor_x_ + cursor_width_, width_);
  const int bottom = std::min(cursor_y_ + cursor_height_, height_);
  if (right <= left || bottom <= top) return false;
  clip = {left, top, left - cursor_x_, top - cursor_y_, right - left, bottom - top};
  return true;
}

void Display::SaveUnderCursor() {
  CursorClip c;
  if (!ClipCursor(c)) return;
  // Saved at the same offsets in save_under_ as in the picture, so the restore uses an identical
  // clip as long as the cursor does not move in between.
  CopyRect(&back_buffer_[static_cast<size_t>(c.y) * width_ + c.x], width_,
           &save_under_[static_cast<size_t>(c.from_y) * cursor_width_ + c.from_x], cursor_width_,
           c.width, c.height);
}

void Display::RestoreUnderCursor() {
  CursorClip c;
  if (!ClipCursor(c)) return;
  CopyRect(&save_under_[static_cast<size_t>(c.from_y) * cursor_width_ + c.from_x], cursor_width_,
           &back_buffer_[static_cast<size_t>(c.y) * width_ + c.x], width_, c.width, c.height);
}

void Display::DrawCursor() {
  CursorClip c;
  if (!ClipCursor(c)) return;
  for (int row = 0; row < c.height; ++row) {
    const uint8_t* from = cursor_pixels_ + static_cast<size_t>(c.from_y + row) * cursor_width_ +
                          c.from_x;
    uint8_t* to = &back_buffer_[static_cast<size_t>(c.y + row) * width_ + c.x];
    for (int col = 0; col < c.width; ++col) {
      // Zero pixels are transparent and leave the panels' drawing showing through.
      if (from[col] != 0) to[col] = from[col];
    }
  }
}

// --- step indices ------------------------------------------------------------

namespace {

constexpr int kMaxSteps = 40;

// n = 0 gives a step of a full turn, so every fraction maps to index 0.
constexpr int StepSize(int n) { return n == 0 ? 65536 : 65536 / n; }

}  // namespace

int FractionToIndex(uint16_t fraction, int n) {
  // Counts outside 0 to 40 give index 0.
  if (n < 0 || n > kMaxSteps) return 0;
  return fraction / StepSize(n);
}

int FractionToIndexRounded(uint16_t fraction, int n) {
  if (n < 0 || n > kMaxSteps) return 0;
  const int d = StepSize(n);
  // A quarter step is added so that an index rounds up from three quarters of a step, and mod
  // 65536 wraps at the full turn. For n = 4, d = 16384: fraction 61440 gives (61440 + 4096) %
  // 65536 = 0, so index 0. Fraction 12288 gives 16384 / 16384, so index 1.
  return ((fraction + d / 4) % 65536) / d;
}

}  // namespace hm
