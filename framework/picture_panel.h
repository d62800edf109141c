// The panel base that shows one background picture centred in the display's
// back buffer; nearly every panel of the game derives from it and draws its
// changing parts over the picture.
//
// The picture is drawn once after construction (or after ClearDrawn); a
// picture smaller than the screen is framed by a one-time fill of the back
// buffer with the picture's top-left colour, and a picture larger than the
// screen is centred at a negative offset and cut at its edges.
#pragma once

#include <memory>

#include "framework/image.h"
#include "framework/panel.h"
#include "framework/resource_ref.h"
#include "framework/resource_types.h"

namespace hm {

class PicturePanel : public Panel {
 public:
  // Shows the "PMAP" bitmap `picture` (nothing when it is not one), and loads
  // `palette` (when given) as the display's target palette.
  explicit PicturePanel(const ResourceRef* picture, const ResourceRef* palette = nullptr);
  // Without a picture, for panels that draw themselves: the back buffer is
  // cleared to colour 0.
  PicturePanel();
  ~PicturePanel() override;

  // The picture on the first render after construction or ClearDrawn, then
  // the child panels.
  void Render() override;

  // The bitmap resource as an image of its width, height and pixels (no hot
  // spot), acquired through the display's cache; null when it is not a
  // "PMAP" bitmap.
  static std::unique_ptr<ResourceImage> LoadImage(const ResourceRef* ref);

  // What the panel draws into: the display's back buffer at its current size
  // (an image without pixels when there is no display).
  Image& Target();
  const ResourceImage* Picture() const { return picture_.get(); }

 private:
  Image target_;
  std::unique_ptr<ResourceImage> picture_;
};

}  // namespace hm
