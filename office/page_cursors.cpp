/*
 * The constructor loads the cursor pictures, the turn ones only on request. Use hands one picture
 * to the display. set_ records that this object changed the cursor, so only then does the
 * destructor give the display a null image back.
 */
#include "office/page_cursors.h"

#include "framework/display.h"
#include "office/office_art.h"

namespace hm {

PageCursors::PageCursors(bool turns) {
  if (g_display == nullptr) return;
  pictures_[kArrow] = g_display->LoadImage(&office_art::kArrowCursor);
  pictures_[kHand] = g_display->LoadImage(&office_art::kHandCursor);
  pictures_[kWait] = g_display->LoadImage(&office_art::kWaitCursor);
  if (turns) {
    pictures_[kTurnLeft] = g_display->LoadImage(&office_art::kTurnLeftCursor);
    pictures_[kTurnRight] = g_display->LoadImage(&office_art::kTurnRightCursor);
  }
}

PageCursors::~PageCursors() {
  if (g_display != nullptr && set_) g_display->SetCursorImage(nullptr, 0, 0);
}

void PageCursors::Use(Kind kind) {
  // Skips a repeat of the picture already set, so calling Use every frame sends nothing new.
  // Without a display nothing was loaded and nothing is set.
  if (g_display == nullptr || (set_ && kind == current_)) return;
  current_ = kind;
  set_ = true;
  const Image* picture = pictures_[kind] ? pictures_[kind]->Get() : nullptr;
  if (picture == nullptr) {
    g_display->SetCursorImage(nullptr, 0, 0);
  } else {
    g_display->SetCursorImage(picture->Pixels(), picture->Width(), picture->Height());
  }
}

}  // namespace hm
