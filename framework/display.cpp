#include "framework/display.h"

namespace hm {

Display* g_display = nullptr;

namespace {
ThreeDLibraryHooks g_three_d;
}

void SetThreeDLibraryHooks(const ThreeDLibraryHooks& hooks) { g_three_d = hooks; }

Display::Display() : back_buffer_(640 * 480, 0), palette_(256) {
  g_display = this;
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
  h->Present({back_buffer_.data(), width_, height_, width_, palette_.data()});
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
}

void Display::ToggleWindowed() { SetDisplayMode(display_mode_ ^ kWindowed); }

}  // namespace hm
