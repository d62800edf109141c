// The date box as a panel of its own: the bottom strip of the office rooms
// with the season clock's texts in the box on its left. Every calendar
// screen carries one, built with the screen and never handed to the panel
// manager, so it draws nothing there; the office pages draw their own date
// box. Shown by itself it draws the strip once, and the box again whenever
// a watched value or the repaint trigger changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/panel.h"
#include "framework/resource_ref.h"
#include "framework/resource_types.h"
#include "framework/text_writer.h"

namespace hm {

namespace date_box {
inline constexpr ResourceRef kStrip{ResourceRef::kOneChunk, 2, "game/win95/art/gmoffice.pak"};
inline constexpr ResourceRef kTimeFont{ResourceRef::kOneChunk, 3, "game/win95/art/gmoffice.pak"};
inline constexpr ResourceRef kTextFont{ResourceRef::kOneChunk, 4, "game/win95/art/calendar.pak"};
inline constexpr int kStripY = 400;
inline constexpr uint8_t kFillColour = 254;
inline constexpr uint8_t kTextColour = 211;
// The last drawn copies start here, so the first render draws the box.
inline constexpr int kNeverDrawn = 10;
}  // namespace date_box

class DateBoxPanel : public Panel {
 public:
  // Builds nothing on screen and loads nothing: the strip and the fonts are
  // fetched on the first render, so a screen that never shows the panel
  // costs nothing.
  DateBoxPanel();
  ~DateBoxPanel() override;

  // Reads the mouse (to no effect); draws the strip at (0, 400) when not
  // drawn; then, when a watched value differs from its last drawn copy or
  // the trigger changed, fills the box (3, 404)-(95, 476) with colour 254
  // and writes the first text at (10, 448) and the two centred ones on x 49
  // at y 417 and 429, all in colour 211.
  void Render() override;
  // The mouse of this frame; nothing comes of it.
  void PollMouse();

  // What the box shows and watches.
  void SetTexts(std::string first, std::string centred_top, std::string centred_bottom);
  void SetWatched(int first, int second) {
    watched_[0] = first;
    watched_[1] = second;
  }
  void SetTrigger(int trigger) { trigger_ = trigger; }
  // How many times the box was drawn (for the pages' tests).
  int BoxesDrawn() const { return boxes_drawn_; }

 private:
  TextWriter time_writer_;
  TextWriter text_writer_;
  std::unique_ptr<ResourceImage> strip_;
  bool loaded_ = false;
  std::string first_;
  std::string centred_[2];
  int watched_[2] = {0, 0};
  int drawn_[2] = {date_box::kNeverDrawn, date_box::kNeverDrawn};
  int trigger_ = 0;
  int drawn_trigger_ = 0;
  int boxes_drawn_ = 0;
};

}  // namespace hm
