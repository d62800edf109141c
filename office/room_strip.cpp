/*
 * Draws the bottom strip of an office room: the strip picture at kStripY, the lit button of the
 * page's room, and the date box with the time, weekday, date and speed. Each frame the page calls
 * Take with the room's block; it records the clock fields and notices a changed repaint value.
 * DrawStrip comes after the page background. DrawDateBox then repaints the box only when the page
 * was redrawn, the repaint value changed, or the hour or minute differs from what was last drawn.
 * ArtUses lists the same resources per lit room.
 */
#include "office/room_strip.h"

#include <array>

#include "framework/display.h"
#include "framework/picture_panel.h"
#include "office/page_art.h"
#include "office/room_blocks.h"

namespace hm {

namespace rs = room_strip;

namespace {

constexpr const ResourceRef& kStrip = office_art::kRoomStrip;
constexpr ResourceRef kTimeFont{ResourceRef::kOneChunk, 3, office_art::kGMOfficePak};
constexpr ResourceRef kTextFont{ResourceRef::kOneChunk, 4, office_art::kCalendarPak};
constexpr ResourceRef kMedicalFont{ResourceRef::kOneChunk, 23, office_art::kGpeditPak};
constexpr int kMedicalRoom = 6;
// Each room's lit button, by room 1-6 (office, coaches, contracts,
// scouting, front office, medical), at the x of its button on the strip.
constexpr std::array<ResourceRef, 6> kLitButtons = {{
    {ResourceRef::kOneChunk, 12, office_art::kGMOfficePak},
    {ResourceRef::kOneChunk, 9, office_art::kGMOfficePak},
    {ResourceRef::kOneChunk, 10, office_art::kGMOfficePak},
    {ResourceRef::kOneChunk, 13, office_art::kGMOfficePak},
    {ResourceRef::kOneChunk, 11, office_art::kGMOfficePak},
    {ResourceRef::kOneChunk, 14, office_art::kGMOfficePak},
}};
constexpr std::array<int, 6> kLitX = {101, 179, 257, 335, 413, 491};
constexpr int kLitY = 416;
constexpr int kTimeX = 10;
constexpr int kTimeY = 438;
constexpr int kCentreX = 49;
constexpr int kWeekdayY = 410;
constexpr int kDateY = 422;
constexpr int kSpeedY = 460;

}  // namespace

const std::vector<office_art::ArtUse>& RoomStrip::ArtUses(int lit_room) {
  // Index 0 the strip without a lit button, 1-6 with room k's.
  static const std::array<std::vector<office_art::ArtUse>, 7> uses = [] {
    std::array<std::vector<office_art::ArtUse>, 7> all;
    // Seven lists built once. Only room 6 takes the medical font, and rooms 1-6 add their lit
    // button at its strip position.
    for (int room = 0; room <= 6; ++room) {
      auto& u = all[size_t(room)];
      u = {{&kStrip, "picture", true, 0, rs::kStripY},
           {&kTimeFont, "font"},
           {room == kMedicalRoom ? &kMedicalFont : &kTextFont, "font"}};
      if (room > 0) u.push_back({&kLitButtons[size_t(room - 1)], "picture", true, kLitX[size_t(room - 1)], kLitY});
    }
    return all;
  }();
  return uses[lit_room >= 1 && lit_room <= 6 ? size_t(lit_room) : 0];
}

// Out-of-range rooms, such as 7 or -1, become 0: no lit button and the ordinary text font. Fonts
// are only set when a display exists.
RoomStrip::RoomStrip(int lit_room) : lit_room_(lit_room >= 1 && lit_room <= 6 ? lit_room : 0) {
  strip_ = PicturePanel::LoadImage(&kStrip);
  if (lit_room_ > 0) lit_ = PicturePanel::LoadImage(&kLitButtons[size_t(lit_room_ - 1)]);
  if (g_display != nullptr) {
    time_.SetFont(FontOf(g_display->AcquireResource(&kTimeFont)));
    texts_.SetFont(FontOf(g_display->AcquireResource(lit_room_ == kMedicalRoom ? &kMedicalFont : &kTextFont)));
  }
}

RoomStrip::~RoomStrip() = default;

bool RoomStrip::Take(const RoomCommandBlock& block) {
  hour_ = block.hour;
  minute_ = block.minute;
  // Only a difference counts, not its direction. Since changed_ starts true, the first frame
  // always draws.
  if (block.repaint != repaint_) {
    repaint_ = block.repaint;
    changed_ = true;
  }
  // Compares with what was last drawn, not with the previous Take, so a missed draw is still
  // reported.
  return changed_ || hour_ != drawn_hour_ || minute_ != drawn_minute_;
}

void RoomStrip::DrawStrip(Image& target) {
  page::Draw(strip_, target, 0, rs::kStripY, true);
  if (lit_room_ > 0) page::Draw(lit_, target, kLitX[size_t(lit_room_ - 1)], kLitY);
}

void RoomStrip::DrawDateBox(Image& target, const RoomCommandBlock& block, bool page_drawn) {
  // Nothing to redraw: the box on screen already shows these values.
  if (!page_drawn && !changed_ && hour_ == drawn_hour_ && minute_ == drawn_minute_) return;
  // Clears the box first because the texts are drawn over whatever is there.
  target.FillRect(3, 404, 95, 476, rs::kFillColour);
  time_.SetTarget(&target);
  texts_.SetTarget(&target);
  time_.DrawColorText(block.texts.time, kTimeX, kTimeY, rs::kTextColour);
  texts_.DrawColorTextCentered(block.texts.weekday, kCentreX, kWeekdayY, rs::kTextColour);
  texts_.DrawColorTextCentered(block.texts.date, kCentreX, kDateY, rs::kTextColour);
  // While the rooms are closed the clock's speed is not the user's to set.
  if (block.rooms_refused == 0) {
    texts_.DrawColorTextCentered(block.texts.speed, kCentreX, kSpeedY, rs::kSpeedColour);
  }
  // Records what is now on screen so Take and the next call can skip unchanged frames.
  drawn_hour_ = hour_;
  drawn_minute_ = minute_;
  changed_ = false;
}

}  // namespace hm
