#include "framework/display.h"

#include <algorithm>

#include "framework/resource_types.h"

namespace hm {

Display* g_display = nullptr;

namespace {
ThreeDLibraryHooks g_three_d;
}

void SetThreeDLibraryHooks(const ThreeDLibraryHooks& hooks) { g_three_d = hooks; }

void DisplayPalette::Send(const Palette& palette) {
  const int n = std::min<int>(palette.Count(), static_cast<int>(shown_.size()));
  for (int i = 0; i < n; ++i) {
    const PaletteEntry& e = palette.Entries()[i];
    shown_[i] = host::Rgb{e.red, e.green, e.blue};
  }
}

Display::Display() : back_buffer_(640 * 480, 0) {
  g_display = this;
  palette_.MarkDirty();
  host::Host* h = host::Current();
  display_mode_ = (h != nullptr && h->IsFullScreen()) ? 0 : kWindowed;
  if (g_three_d.start) g_three_d.start();
}

Display::~Display() {
  if (g_three_d.stop) g_three_d.stop();
  if (g_display == this) g_display = nullptr;
}

void Display::Update() {
  host::Host* h = host::Current();
  if (h == nullptr || !h->IsActive()) return;
  PanelManager::Update();
  palette_.Tick();
  h->Present({back_buffer_.data(), width_, height_, width_, palette_.Shown()});
  ++presents_;
}

void Display::SetDisplayMode(uint16_t mode) {
  if (mode <= 3) {
    bool low = (mode & kLowResolution) != 0;
    width_ = low ? 320 : 640;
    height_ = low ? 200 : 480;
    if (host::Host* h = host::Current()) h->SetFullScreen((mode & kWindowed) == 0);
  }
  display_mode_ = mode;
  palette_.MarkDirty();
}

std::unique_ptr<ResourceImage> Display::LoadImage(const ResourceRef* ref) {
  return MakeResourceImage(GetResource(ref), true);
}

void Display::ToggleWindowed() { SetDisplayMode(display_mode_ ^ kWindowed); }

}  // namespace hm
