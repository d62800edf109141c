#include "playbook/play_selection_panel.h"

#include "framework/display.h"
#include "playbook/playbook_art.h"

namespace hm {

PlaySelectionPanel::PlaySelectionPanel(int backdrop, const NavBarButtonDef* list,
                                       const ResourceRef* palette)
    : NavBarPanel(backdrop, list, palette) {
  if (g_display != nullptr) {
    normal_font_ = FontOf(g_display->AcquireResource(&playbook_art::kNormalFont));
    narrow_font_ = FontOf(g_display->AcquireResource(&playbook_art::kNarrowFont));
  }
  large_mark_ = LoadImage(&playbook_art::kLargeMark);
  small_mark_ = LoadImage(&playbook_art::kSmallMark);
}

PlaySelectionPanel::~PlaySelectionPanel() = default;

PlayDiagram& PlaySelectionPanel::Diagram() {
  // The marks and the back buffer are looked up at each use: the cache may
  // have let the pictures go, and the buffer follows the display's size.
  diagram_.SetTarget(&Target());
  diagram_.SetMarks(large_mark_ ? large_mark_->Get() : nullptr,
                    small_mark_ ? small_mark_->Get() : nullptr);
  diagram_.SetTextWriter(&diagram_writer_);
  return diagram_;
}

}  // namespace hm
