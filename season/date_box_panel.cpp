/*
 * Draws the date box when shown on its own. The first render that finds a display loads the strip
 * and both fonts. The strip is blitted while the panel's drawn flag is clear. The box is repainted
 * only when the watched pair or the trigger differs from the copies kept at the last repaint. The
 * setters only store values, so they take effect at the next Render.
 */
#include "season/date_box_panel.h"

#include <utility>

#include "framework/application.h"
#include "framework/display.h"
#include "framework/image.h"
#include "framework/picture_panel.h"

namespace hm {

namespace db = date_box;

namespace {
constexpr int kTextX = 10, kTextY = 448;
constexpr int kCentreX = 49, kTopY = 417, kBottomY = 429;
}  // namespace

DateBoxPanel::DateBoxPanel() = default;
DateBoxPanel::~DateBoxPanel() = default;

void DateBoxPanel::PollMouse() { (void)ApplicationBase::InputRecord(2); }

void DateBoxPanel::SetTexts(std::string first, std::string centred_top, std::string centred_bottom) {
  first_ = std::move(first);
  centred_[0] = std::move(centred_top);
  centred_[1] = std::move(centred_bottom);
}

void DateBoxPanel::Render() {
  PollMouse();
  // With no display the loading is put off as well, so loaded_ stays false until a render finds
  // one.
  if (g_display == nullptr) return;
  if (!loaded_) {
    loaded_ = true;
    strip_ = PicturePanel::LoadImage(&db::kStrip);
    time_writer_.SetFont(FontOf(g_display->AcquireResource(&db::kTimeFont)));
    text_writer_.SetFont(FontOf(g_display->AcquireResource(&db::kTextFont)));
  }
  Image target(uint16_t(g_display->Width()), uint16_t(g_display->Height()), g_display->BackBuffer());
  if (!IsDrawn()) {
    if (const Image* strip = strip_ ? strip_->Get() : nullptr) strip->Blit(target, 0, db::kStripY);
    SetDrawn();
  }
  // SetTexts alone causes no repaint, as it changes none of the compared values.
  if (watched_[0] != drawn_[0] || watched_[1] != drawn_[1] || trigger_ != drawn_trigger_) {
    target.FillRect(3, 404, 95, 476, db::kFillColour);
    time_writer_.SetTarget(&target);
    text_writer_.SetTarget(&target);
    time_writer_.DrawColorText(first_, kTextX, kTextY, db::kTextColour);
    text_writer_.DrawColorTextCentered(centred_[0], kCentreX, kTopY, db::kTextColour);
    text_writer_.DrawColorTextCentered(centred_[1], kCentreX, kBottomY, db::kTextColour);
    drawn_[0] = watched_[0];
    drawn_[1] = watched_[1];
    drawn_trigger_ = trigger_;
    ++boxes_drawn_;
  }
  RenderChildren();
}

}  // namespace hm
