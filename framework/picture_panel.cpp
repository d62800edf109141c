#include "framework/picture_panel.h"

#include "framework/display.h"

namespace hm {

PicturePanel::PicturePanel(const ResourceRef* picture, const ResourceRef* palette)
    : picture_(LoadImage(picture)) {
  if (g_display == nullptr) return;
  // The picture is framed by its own top-left colour.
  if (picture_) {
    const Image& shape = picture_->Shape();
    g_display->RequestClear(shape.Size() > 0 ? shape.Pixels()[0] : 0);
  }
  if (palette != nullptr) g_display->LoadPalette(palette);
}

PicturePanel::PicturePanel() {
  if (g_display != nullptr) g_display->RequestClear(0);
}

PicturePanel::~PicturePanel() = default;

Image& PicturePanel::Target() {
  if (g_display != nullptr) {
    target_.Set(uint16_t(g_display->Width()), uint16_t(g_display->Height()),
                g_display->BackBuffer());
  } else {
    target_.Set(0, 0, nullptr);
  }
  return target_;
}

void PicturePanel::Render() {
  if (!IsDrawn()) {
    SetDrawn();
    if (const Image* picture = picture_ ? picture_->Get() : nullptr) {
      Image& target = Target();
      // Halved toward zero: a picture larger than the target starts left of
      // and above it, and the copy cuts it.
      picture->Blit(target, (target.Width() - picture->Width()) / 2,
                    (target.Height() - picture->Height()) / 2);
    }
  }
  RenderChildren();
}

std::unique_ptr<ResourceImage> PicturePanel::LoadImage(const ResourceRef* ref) {
  if (g_display == nullptr) return nullptr;
  return MakeResourceImage(g_display->AcquireResource(ref), false);
}

}  // namespace hm
