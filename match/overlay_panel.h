// The base of the panels the match draws over the field view every frame:
// no background of their own, the back buffer as it is at the moment they
// draw (640 x 480 or 320 x 200), their pictures loaded once and their
// palette, which keeps the match palette's colours, loaded when they are
// made.
#pragma once

#include <memory>

#include "framework/image.h"
#include "framework/panel.h"
#include "framework/resource_ref.h"
#include "framework/resource_types.h"

namespace hm {

class OverlayPanel : public Panel {
 public:
  explicit OverlayPanel(const ResourceRef* palette);

 protected:
  // The back buffer at its current size (no pixels without a display).
  Image& Target();
  int Width() const;
  int Height() const;
  static std::unique_ptr<ResourceImage> Load(const ResourceRef& ref);
  // The picture with its top-left corner, or its hot spot, at (x, y).
  void Draw(const std::unique_ptr<ResourceImage>& picture, int x, int y, bool transparent);

 private:
  Image target_;
};

}  // namespace hm
