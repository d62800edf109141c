/*
 * Draws pictures straight onto the display's back buffer for panels laid over the field view, and
 * loads the panel's palette once when the panel is made. Every draw wraps the back buffer again at
 * its current size. Without a display the methods draw nothing and report a 640 x 480 size.
 */
#include "match/overlay_panel.h"

#include "framework/display.h"
#include "framework/picture_panel.h"

namespace hm {

OverlayPanel::OverlayPanel(const ResourceRef* palette) {
  if (g_display != nullptr && palette != nullptr) g_display->LoadPalette(palette);
}

Image& OverlayPanel::Target() {
  if (g_display != nullptr) {
    // This is rebuilt on each call, so a change of display size or back buffer between frames is
    // picked up.
    target_.Set(uint16_t(g_display->Width()), uint16_t(g_display->Height()), g_display->BackBuffer());
  } else {
    target_.Set(0, 0, nullptr);
  }
  return target_;
}

int OverlayPanel::Width() const { return g_display != nullptr ? g_display->Width() : 640; }
int OverlayPanel::Height() const { return g_display != nullptr ? g_display->Height() : 480; }

std::unique_ptr<ResourceImage> OverlayPanel::Load(const ResourceRef& ref) {
  if (g_display == nullptr) return nullptr;
  return MakeResourceImage(g_display->AcquireResource(&ref), true);
}

void OverlayPanel::Draw(const std::unique_ptr<ResourceImage>& picture, int x, int y, bool transparent) {
  const Image* image = picture ? picture->Get() : nullptr;
  if (image == nullptr || g_display == nullptr) return;
  Image& target = Target();
  // The hot spot is taken off the position: a picture with hot spot (10, 5) drawn at (100, 100)
  // has its top-left corner at (90, 95).
  x -= image->HotSpotX();
  y -= image->HotSpotY();
  if (transparent) {
    image->BlitTransparent(target, x, y);
  } else {
    image->Blit(target, x, y);
  }
}

}  // namespace hm
