// The cursor pictures of a front-office page: the arrow, the hand and the
// stopwatch (and the turns of the office views), loaded with the page. The display shows a cursor picture
// without copying it, and the page's art is freed when its screen leaves,
// so the page gives the display its built-in arrow back when it goes.
#pragma once

#include <memory>

#include "framework/resource_types.h"

namespace hm {

class PageCursors {
 public:
  enum Kind { kArrow, kHand, kWait, kTurnLeft, kTurnRight };

  // The turn pictures are loaded only for the pages whose edges turn the
  // view.
  explicit PageCursors(bool turns = false);
  ~PageCursors();
  PageCursors(const PageCursors&) = delete;
  PageCursors& operator=(const PageCursors&) = delete;

  // Shows the picture as the mouse cursor (the built-in arrow when it could
  // not be loaded); nothing when that picture already shows.
  void Use(Kind kind);
  Kind Current() const { return current_; }

 private:
  std::unique_ptr<ResourceImage> pictures_[5];
  Kind current_ = kArrow;
  bool set_ = false;
};

}  // namespace hm
