// One use of a picture, palette, font or cursor by the code: what it loads,
// as what ("palette", "picture", "font", "cursor"), and where on the screen
// it is drawn (has_place false when it is not drawn at a fixed place). The
// start-up check and the art tests hold every page's uses against the packs
// and the art manifest.
#pragma once

#include "framework/resource_ref.h"

namespace hm {

struct ArtUse {
  const ResourceRef* ref;
  const char* kind;
  bool has_place = false;
  int x = 0;
  int y = 0;
};

}  // namespace hm
